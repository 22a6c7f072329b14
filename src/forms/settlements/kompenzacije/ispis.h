#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace veltrano {

namespace report {
class Report;
}  // namespace report

namespace komp {

class LanacIzjave;
class ListaIzjava;
class Subjekti;
class Ugovori;

// The currency a settlement document of a day is written in, from the dated
// table "Valute.txt" beside the contract templates: its sign after amounts
// ("kn", "EUR"), the currency of the amounts in words ("kn", "eur") and its
// name after an amount in a sentence ("kuna", "eura").
struct Valuta {
    QString oznaka;
    QString rijeci;
    QString naziv;
};
// The folder of the contract templates and the currency table.
QString MapaUgovora();
// Throws veltrano::Error naming the table when it cannot be read or has no
// row for that day.
Valuta ValutaNaDan(const QDate& dan);

// A party's block text: its contact, "; " and its identity; empty for a code
// the parties table does not hold.
QString PodaciSubjekta(Subjekti& subjekti, const QString& sifra);
// The note under the printed settlement documents.
QString NapomenaObrade();

// "IZJAVA O PRIJEBOJU (KOMPENZACIJI)": a block per party of the selected
// statement's chain with its obligations, the remainder sentence, the place,
// the date and the note. Its before-print hook writes the print files and
// fills the texts; it throws veltrano::Error with the message to show.
class IspisIzjave {
public:
    IspisIzjave(ListaIzjava& lista, LanacIzjave& lanac);
    ~IspisIzjave();
    // Read from its layout file at the first use; throws veltrano::Error
    // naming it when it cannot be read.
    report::Report& ppReport1();
    void ppReport1BeforePrint();

private:
    ListaIzjava& lista_;
    LanacIzjave& lanac_;
    std::unique_ptr<report::Report> report_;
};

// "UGOVOR O ASIGNACIJI" of the opened assignment: its three parties, article
// 1 with both debts and their documents, articles 2 to 6 from the shipped
// template with the amounts and terms filled in, place, date, signatures.
class IspisAsignacije {
public:
    IspisAsignacije(Ugovori& ugovori, std::function<Subjekti*()> subjekti);
    ~IspisAsignacije();
    report::Report& ppReport2();
    void ppReport2BeforePrint();
    // The template of articles 2 to 6.
    static QString PutPredloska();

private:
    Ugovori& ugovori_;
    std::function<Subjekti*()> subjekti_;
    std::unique_ptr<report::Report> report_;
};

// "UGOVOR O CESIJI" of the opened cession: its parties, the claim of article
// 1 and the debt of article 2 with their documents, the fixed articles in a
// shaded box, place, date, signatures.
class IspisCesije {
public:
    IspisCesije(Ugovori& ugovori, std::function<Subjekti*()> subjekti);
    ~IspisCesije();
    report::Report& ppReport3();
    void ppReport3BeforePrint();
    static QString PutPredloska();

private:
    Ugovori& ugovori_;
    std::function<Subjekti*()> subjekti_;
    std::unique_ptr<report::Report> report_;
};

// "UGOVOR O PREUZIMANJU DUGA" of the opened debt assumption: its parties, the
// contract text with both amounts in figures and words, the documents of the
// assumer's debt, the fixed articles, signatures.
class IspisPreuzimanja {
public:
    IspisPreuzimanja(Ugovori& ugovori, std::function<Subjekti*()> subjekti);
    ~IspisPreuzimanja();
    report::Report& rp_prz();
    void rp_przBeforePrint();
    static QString PutPredloska();
    static QString PutClanaka();

private:
    Ugovori& ugovori_;
    std::function<Subjekti*()> subjekti_;
    std::unique_ptr<report::Report> report_;
};

}  // namespace komp
}  // namespace veltrano
