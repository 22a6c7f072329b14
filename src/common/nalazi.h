#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace veltrano {

// The findings of a form's check, shown in the shared message-list window:
// each finding is its text, a line break and a line of dashes.
class Nalazi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void ocisti();
    // Newer forms draw 24 dashes under a finding, the asset list 20.
    void dodajNalaz(const QString& tekst, int crtica = 24);
    // The caller's own text when the check found nothing.
    void dodajTekst(const QString& tekst);
    bool prazno() const { return redovi_.isEmpty(); }
    int brojNalaza() const { return nalaza_; }
    const QStringList& redovi() const { return redovi_; }
    QString tekst() const { return redovi_.join(QStringLiteral("\r\n")); }

Q_SIGNALS:
    void promijenjeno();

private:
    QStringList redovi_;
    int nalaza_ = 0;
};

// A check's findings into the list, each under its line of dashes, or
// "Kontrola nije našla grešku." when there is none. True when nothing was found.
bool NalaziUPopis(const QStringList& nalazi, Nalazi& popis, int crtica = 24,
                  const QString& bezNalaza = {});

// The state of the progress window: the gauge of the whole job, the current
// file with its gauge, and the cancel flag that long jobs poll.
class Napredak : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts a job: the cancel flag left by an earlier job is cleared.
    void zapocni();
    void postaviUkupno(int posto);
    void postaviDatoteku(const QString& ime, int posto);
    void prekini() { Prekid = true; }

    bool Prekid = false;
    int ukupno = 0;
    int datoteka = 0;
    QString imeDatoteke;

Q_SIGNALS:
    void promijenjeno();
};

// The one findings list and the one progress state of the program, shown by
// the shared message-list and progress windows.
Nalazi& zajednickiNalazi();
Napredak& zajednickiNapredak();

}  // namespace veltrano
