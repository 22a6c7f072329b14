#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "app/clients/baza_klijenata.h"
#include "app/settings/postavke.h"

using namespace veltrano;

namespace {

constexpr int kKlijenata = 10'000;

// A database of 10,000 clients with every column filled as an accounting
// service's database is: companies and persons, Croatian letters, OIBs, IBANs.
struct Fixture {
    Fixture() {
        path = dir.filePath(QStringLiteral("Baza.csv"));
        postavke().postaviTekst(QStringLiteral("de_baza"), path);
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
            g.setCell(TKlijent::Mjesto, r,
                      r % 7 ? QStringLiteral("Čakovec") : QStringLiteral("Split"));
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
        bytes = QFileInfo(path).size();
    }
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BazaOtvori(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        BazaKlijenata b;
        b.BazaOtvori();
        benchmark::DoNotOptimize(b.brojKlijenata());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// The filter of the window: part of a name anywhere in the name column.
void BM_Filter(benchmark::State& state) {
    fixture();
    BazaKlijenata b;
    b.BazaOtvori();
    b.ed_filter.setText(QStringLiteral("9999"));
    for (auto _ : state) {
        b.cb_filter.setChecked(true);
        benchmark::DoNotOptimize(b.asg_Baza.displayRowCount());
        b.cb_filter.setChecked(false);
    }
}

// Find: the last client's e-mail address, from the top of the table.
void BM_Trazi(benchmark::State& state) {
    fixture();
    BazaKlijenata b;
    b.BazaOtvori();
    for (auto _ : state) {
        b.asg_Baza.setCurrentCell(1, 1);
        benchmark::DoNotOptimize(b.trazi(QStringLiteral("klijent10000@"), Grid::LeftToRight));
    }
}

void BM_Spremi(benchmark::State& state) {
    Fixture& f = fixture();
    BazaKlijenata b;
    b.BazaOtvori();
    for (auto _ : state) b.Spremi();
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

}  // namespace

BENCHMARK(BM_BazaOtvori)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Trazi)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Spremi)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
