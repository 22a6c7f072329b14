#include "forms/assets/di/di_xml.h"

#include <cmath>

#include "common/datoteke.h"
#include "common/identifikatori.h"
#include "common/xml/value_source.h"
#include "forms/assets/di/di_popis.h"
#include "platform/base/novac.h"

namespace veltrano::di {
namespace {

using S = QString;

const QString kCrta = QStringLiteral("--------------------");

QString polje(int n) {
    return QStringLiteral("di_%1").arg(n);
}

QString tekst(const xml::ValueSource& v, const QString& ime) {
    return v.control(ime).text;
}

QString celija(const QList<QStringList>& redovi, int stupac, int red) {
    if (red < 0 || red >= redovi.size() || stupac >= redovi[red].size()) return {};
    return redovi[red][stupac];
}

bool redUkupno(const QList<QStringList>& redovi, int red) {
    return red >= kPrviRed && celija(redovi, StRedBr, red).isEmpty() &&
           celija(redovi, StNaziv, red) == Ukupno();
}

// The last asset row: the row before a trailing totals row, else the last.
int zadnjaImovina(const QList<QStringList>& redovi) {
    const int zadnji = static_cast<int>(redovi.size()) - 1;
    return redUkupno(redovi, zadnji) ? zadnji - 1 : zadnji;
}

QString isoDatum(const QString& datum) {
    if (datum.size() < 10) return {};
    return datum.mid(6, 4) + u'-' + datum.mid(3, 2) + u'-' + datum.left(2);
}

QString uCente(long double iznos) {
    return BrojUTekstXml(Zaokruzi2(iznos));
}

QString broj15(long double x) {
    return QString::number(static_cast<double>(x), 'g', 15);
}

}  // namespace

QString ZapamcenoUkupno(int stupac) {
    return QStringLiteral("zapamceno_%1").arg(stupac);
}

QString PocetakRazdoblja() {
    return QStringLiteral("razdoblje_od");
}

QStringList KontrolaUnosa(const xml::ValueSource& v) {
    QStringList n;
    if (!v.control(S("cb_kontrola")).checked) return n;
    const auto kratko = [&](int broj, int najmanje) {
        return tekst(v, polje(broj)).size() < najmanje;
    };
    if (tekst(v, PocetakRazdoblja()).isEmpty()) n << S("Nije upisana godina izvještaja.");
    if (tekst(v, polje(8)).size() <= 10) n << S("Polje: ObveznikOIB");
    if (tekst(v, polje(26)).size() != 19) n << S("Polje: Ostali podaci/Datum i vrijeme!!");
    if (kratko(27, 2)) n << S("Polje: Ostali podaci/Sastavio (Ime i prezime)!!");
    if (kratko(14, 2)) n << S("Polje: ObracunSastavioIme");
    if (kratko(15, 2)) n << S("Polje: ObracunSastavioPrezime");
    if (tekst(v, polje(22)).size() != 4) n << S("Polje: ObveznikSifraDjelatnosti");
    // A number only begun (its dialling prefix) is written as none.
    const auto telefon = [&](int broj) {
        const QString t = tekst(v, polje(broj));
        return !t.isEmpty() && !SamoPozivniBroj(t) && !TelefonIspravan(t);
    };
    if (telefon(9)) n << S("Polje: ObveznikTelefon");
    if (telefon(16)) n << S("Polje: ObracunSastavioTelefon");
    if (telefon(17)) n << S("Polje: ObracunSastavioFax");
    if (kratko(5, 2)) n << S("Polje: ObveznikAdresaMjesto");

    const QList<QStringList> redovi = v.gridRows(S("sg_DI"));
    const int zadnji = static_cast<int>(redovi.size()) - 1;
    if (!redUkupno(redovi, zadnji)) n << S("U zadnjem redu nema \"UKUPNO\"");
    const struct {
        int stupac;
        const char* naziv;
    } ukupni[] = {{StNabavna, "UkNabavnaVrijednost"},
                  {StKnjigovodstvena, "UkKnjigVrijednost"},
                  {StOtpis, "UkSvotaOtpisa"},
                  {StKraj, "UkKnjigVrijedNaKrajuGodine"}};
    for (const auto& u : ukupni) {
        long double zbroj = 0;
        for (int r = kPrviRed; r < zadnji; ++r) zbroj += TekstUBroj(celija(redovi, u.stupac, r));
        if (broj15(zbroj) != tekst(v, ZapamcenoUkupno(u.stupac)))
            n << S("Izračun nije dobar: ") + QString::fromUtf8(u.naziv);
    }
    const int zadnjaIm = zadnjaImovina(redovi);
    for (int r = kPrviRed; r <= zadnjaIm; ++r)
        for (int c : {StRedBr, StNaziv, StIspravaBroj, StIspravaDatum, StAop})
            if (celija(redovi, c, r).isEmpty())
                n << QStringLiteral("Polje (red %1, kolona %2): Prazno.!!").arg(r - 1).arg(c + 1);
    const auto redniBroj = [&](int r, int neprocitan) {
        QString t = celija(redovi, StRedBr, r);
        t.remove(t.indexOf(u'.'), t.contains(u'.') ? 1 : 0);
        bool ok = false;
        const int b = t.toInt(&ok);
        return ok ? b : neprocitan;
    };
    for (int r = kPrviRed + 1; r <= zadnjaIm; ++r)
        if (redniBroj(r, 0) != redniBroj(r - 1, -1) + 1)
            n << QStringLiteral("Polje (red %1): Redni broj nije dobar.)!!").arg(r - 1);
    for (int r = kPrviRed; r <= zadnjaIm; ++r) {
        const long double stopa = TekstUBroj(celija(redovi, StStopa, r));
        const long double otpis = TekstUBroj(celija(redovi, StOtpis, r));
        const long double nabavna = TekstUBroj(celija(redovi, StNabavna, r));
        if (stopa != 0 && otpis != 0 && std::fabs(nabavna * stopa / 100 - otpis) > 2)
            n << QStringLiteral(
                     "Stopa otpisa: (red %1: [Iznos otpisa <> Nabavna "
                     "vrijednost*stopa otpisa/100])!!")
                     .arg(r - 1);
    }
    return n;
}

XmlDatoteka IzradiXmlDi(const xml::ValueSource& v) {
    using xml::Replacement;
    xml::XmlPredlozak d = xml::XmlPredlozak::ucitaj(S("ObrazacDI_2016_1.xml"));
    d.fillFields(v, S("DI_"), 1, 30, [&](int broj, const std::optional<QString>&) {
        return v.control(polje(broj)).kind != ControlKind::Edit;
    });

    const QList<QStringList> redovi = v.gridRows(S("sg_DI"));
    const bool imaImovine = !celija(redovi, StRedBr, kPrviRed).isEmpty();
    const int zadnja = imaImovine ? zadnjaImovina(redovi) : kPrviRed - 1;
    QList<Replacement> stavke;
    long double uk[4] = {0, 0, 0, 0};
    const int stupciUkupno[4] = {StNabavna, StKnjigovodstvena, StOtpis, StKraj};
    for (int r = kPrviRed; r <= zadnja; ++r) {
        const auto c = [&](int s) { return celija(redovi, s, r); };
        const auto iznos = [&](int s) { return uCente(TekstUBroj(c(s))); };
        QString rb = c(StRedBr);
        rb.chop(1);
        Replacement b(S("<Stavka>"));
        b.element(S("RedniBroj"), rb)
            .element(S("NazivStvariIliPrava"), c(StNaziv))
            .element(S("IspravaBroj"), c(StIspravaBroj))
            .element(S("IspravaNadnevak"), isoDatum(c(StIspravaDatum)))
            .element(S("NabavnaVrijednost"), iznos(StNabavna))
            .element(S("KnjigVrijednost"), iznos(StKnjigovodstvena))
            .element(S("VijekTrajanja"), c(StVijek))
            .element(S("StopaOtpisa"), IznosUTekstXml(c(StStopa)))
            .element(S("SvotaOtpisa"), iznos(StOtpis))
            .element(S("KnjigVrijedNaKrajuGodine"), iznos(StKraj))
            .element(S("SifraAopOznakeDugIm"), c(StAop).left(3))
            .element(S("DatumOtudenjaDugIm"), isoDatum(c(StOtudenje)))
            .markup(S("</Stavka>"));
        stavke << b;
        for (int i = 0; i < 4; ++i) uk[i] += Zaokruzi2(TekstUBroj(c(stupciUkupno[i])));
    }
    d.insertBlocksAtAnchor(S("<Stavka></Stavka>"), stavke, S("Stavke"));
    d.insertGuid();

    Replacement naziv;
    if (v.control(polje(4)).checked)
        naziv.element(S("Ime"), tekst(v, polje(2))).element(S("Prezime"), tekst(v, polje(3)));
    else
        naziv.element(S("Naziv"), tekst(v, polje(1)));
    d.ReplaceText(S("<Naziv>XNAZIVX</Naziv>"), naziv);

    const char* oznake[4] = {"XUNVX", "XUKVX", "XUSOX", "XUKVNKGX"};
    for (int i = 0; i < 4; ++i) d.ReplaceText(S(oznake[i]), Replacement().value(uCente(uk[i])));

    const QString godina = tekst(v, polje(13));
    QString od = godina + S("-01-01");
    QString do_ = godina + S("-12-31");
    if (v.control(polje(30)).checked) {
        const QString naDan = isoDatum(tekst(v, polje(29)));
        od = naDan.left(4) + S("-01-01");
        do_ = naDan;
    }
    d.ReplaceText(S("DI_13_OD"), Replacement().value(od));
    d.ReplaceText(S("DI_13_DO"), Replacement().value(do_));
    d.removeEmptyElements({S("Email"), S("Fax"), S("Telefon")});

    const QString obveznik = !tekst(v, polje(1)).isEmpty()
                                 ? tekst(v, polje(1))
                                 : tekst(v, polje(2)) + u'_' + tekst(v, polje(3));
    return {std::move(d), NazivDokumenta(S("Obrazac DI"), obveznik, godina)};
}

IzvozStranice IzvozDi() {
    IzvozStranice x{IzradiXmlDi};
    x.filter = S("XML (*.xml)|*.xml");
    x.shema = S("ObrazacDI/v2-0/ObrazacDI-v2-0.xsd");
    return x;
}

}  // namespace veltrano::di
