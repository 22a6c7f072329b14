// Writes the user data of the start-up measurement into the user's data folder
// (XDG_DATA_HOME): the settings file, an archive list of 100,000 saved
// documents and a client database of 5,000 clients, as an accounting service
// has them after some years.
#include <QCoreApplication>
#include <QDate>
#include <cstdio>

#include "app/clients/baza_klijenata.h"
#include "app/settings/postavke.h"
#include "common/arhiva.h"

using namespace veltrano;

namespace {

constexpr int kRedovaArhive = 100'000;
constexpr int kKlijenata = 5'000;

void napraviArhivu() {
    const QStringList kodovi = arhivaKodoviObrazaca().mid(1);
    ArhivaObrazaca a;
    Grid& g = a.sg_arhiva;
    g.beginUpdate();
    g.setRowCount(kRedovaArhive + 1);
    const QDate pocetak(2020, 1, 1);
    for (int r = 1; r <= kRedovaArhive; ++r) {
        g.setCell(arh::RedBr, r, QString::number(r));
        g.setCell(arh::Obrazac, r, kodovi[r % kodovi.size()]);
        g.setCell(arh::Klijent, r, QStringLiteral("Obrt Đurđević, Čakovec %1").arg(r % 977));
        g.setCell(arh::Datum, r,
                  pocetak.addDays((r * 7919) % 1826).toString(QStringLiteral("dd.MM.yyyy")));
        g.setCell(
            arh::File, r,
            QStringLiteral("/home/korisnik/Dokumenti/Obrasci/PDV_Klijent_%1_2024.pda").arg(r));
        g.setCell(arh::Forma, r, QString::number(r % 38 + 1));
        g.setCell(arh::Tab, r, QString::number(r % 11));
    }
    g.endUpdate();
    a.spremi(PutArhive());
}

void napraviBazu() {
    BazaKlijenata b;
    Grid& g = b.asg_Baza;
    g.beginUpdate();
    g.setRowCount(kKlijenata + 1);
    for (int r = 1; r <= kKlijenata; ++r) {
        const bool osoba = r % 3 == 0;
        g.setCell(TKlijent::Naziv, r,
                  osoba ? QStringLiteral("Šimić-Đurić %1 Ana").arg(r)
                        : QStringLiteral("Žitnjak trgovina %1 d.o.o.").arg(r));
        g.setCell(TKlijent::MbJmbg, r, QString::number(1000000 + r));
        g.setCell(TKlijent::Ulica, r, QStringLiteral("Ulica kralja Petra Krešimira IV."));
        g.setCell(TKlijent::Broj, r, QString::number(r % 200 + 1));
        g.setCell(TKlijent::Pbr, r, QStringLiteral("40000"));
        g.setCell(TKlijent::Mjesto, r, r % 7 ? QStringLiteral("Čakovec") : QStringLiteral("Split"));
        g.setCell(TKlijent::PodrucniUred, r, QStringLiteral("Čakovec"));
        g.setCell(TKlijent::Ispostava, r, QStringLiteral("Mursko Središće"));
        g.setCell(TKlijent::Ziro1, r, QStringLiteral("HR1210010051863000160"));
        g.setCell(TKlijent::Sjediste1, r, QStringLiteral("Privredna banka Zagreb d.d."));
        g.setCell(TKlijent::Djelatnost, r, QStringLiteral("Računovodstvene djelatnosti"));
        g.setCell(TKlijent::SifraDjelatnosti, r, QStringLiteral("6920"));
        g.setCell(TKlijent::Ime, r, QStringLiteral("Ana"));
        g.setCell(TKlijent::Prezime, r, QStringLiteral("Šimić-Đurić %1").arg(r));
        g.setCell(TKlijent::Oib, r, QStringLiteral("%1").arg(10000000000LL + r * 7919LL));
        g.setCell(TKlijent::Email, r, QStringLiteral("klijent%1@firma.hr").arg(r));
        g.setCell(TKlijent::Www, r, QStringLiteral("http://www.klijent%1.hr").arg(r));
        g.setCell(TKlijent::Vrsta, r, osoba ? TKlijent::Osoba() : TKlijent::Drustvo());
    }
    g.endUpdate();
    b.Prenumeriraj();
    b.oznaciIzmjenu();
    b.Spremi();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        Postavke& p = postavke();
        // The settings file written, so that the start is not a first run.
        p.FormCreate();
        p.SpremiIni();
        napraviArhivu();
        napraviBazu();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
