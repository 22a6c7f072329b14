#include "forms/settlements/kompenzacije/izjave.h"

#include <QFileInfo>
#include <algorithm>

#include "common/iznosi.h"
#include "common/okvir_dokument.h"
#include "common/paths.h"
#include "common/razdvoji.h"
#include "common/urednik_unosa.h"
#include "forms/settlements/kompenzacije/lanac.h"
#include "forms/settlements/kompenzacije/subjekti.h"
#include "forms/settlements/kompenzacije/tablica.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/controls/amounts.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano::komp {
namespace {

const char16_t* const kStupciListe[kl::Stupaca] = {u"Broj",
                                                   u"Sifra komp.",
                                                   u"Vjerovnik",
                                                   u"Dužnik",
                                                   u"Datum",
                                                   u"Razlika",
                                                   u"Rok za plaćanje razlike",
                                                   u"Svota kompenzacije",
                                                   u"Broj subjekata",
                                                   u"Subjekti",
                                                   u"Napomena",
                                                   u"Mjesto"};
constexpr int kSirineListe[kl::Stupaca] = {40, 60, 150, 150, 75, 80, 60, 90, 60, 80, 80, 100};
const char16_t* const kStupciObveza[ko::Stupaca] = {
    u"BrojSubjekta",   u"SifraKompenzacije", u"OpisRacuna",  u"DatumRacuna",
    u"DatumDospijeca", u"IznosDuga",         u"SifraObveze", u"SifraKompBroj"};
constexpr int kPrvaSifra = 1000;
const QString kGranica = QStringLiteral("</>");

}  // namespace

QString DatumKompenzacije(const QDate& datum) {
    return datum.toString(QStringLiteral("dd.MM.yyyy")) + u'.';
}

std::optional<QDate> CitajDatumKompenzacije(const QString& tekst) {
    if (tekst.size() < 10) return std::nullopt;
    bool d = false, m = false, g = false;
    const int dan = tekst.mid(0, 2).toInt(&d);
    const int mjesec = tekst.mid(3, 2).toInt(&m);
    const int godina = tekst.mid(6, 4).toInt(&g);
    const QDate datum(godina, mjesec, dan);
    if (!d || !m || !g || !datum.isValid()) return std::nullopt;
    return datum;
}

ListaIzjava::ListaIzjava(ControlRegistry& k, std::function<Subjekti*()> subjekti)
    : cb_kompenzacije_podnositelji(
          k.get<ComboControl>(QStringLiteral("cb_kompenzacije_podnositelji"))),
      cb_kompenzacije_godine(k.add<ComboControl>(QStringLiteral("cb_kompenzacije_godine"))),
      sg_kompenzacije(k.add<GridControl>(QStringLiteral("sg_kompenzacije"))),
      cb_kompenzacije(k.add<ComboControl>(QStringLiteral("cb_kompenzacije"))),
      cb_sg_kompenzacije_1(k.get<ComboControl>(QStringLiteral("cb_sg_kompenzacije_1"))),
      sg_kompenzacije_1(k.add<EditControl>(QStringLiteral("sg_kompenzacije_1"))),
      sg_kompenzacije_2(k.add<DateControl>(QStringLiteral("sg_kompenzacije_2"))),
      sg_kompenzacije_3(k.add<SpinEditControl>(QStringLiteral("sg_kompenzacije_3"))),
      sg_kompenzacije_4(k.add<AmountControl>(QStringLiteral("sg_kompenzacije_4"))),
      sg_kompenzacije_5(k.add<EditControl>(QStringLiteral("sg_kompenzacije_5"))),
      sg_kompenzacije_6(k.add<SpinEditControl>(QStringLiteral("sg_kompenzacije_6"))),
      re_napomena(k.add<MemoControl>(QStringLiteral("re_napomena"))),
      ce_kompenzacija_2(k.add<AmountControl>(QStringLiteral("ce_kompenzacija_2"))),
      sg_obveze_sve(k.add<GridControl>(QStringLiteral("sg_obveze_sve"))),
      subjekti_(std::move(subjekti)) {
    cb_kompenzacije_podnositelji.setHint(
        QStringLiteral("Vjerovnik je prvi u nizu subjekata\r\n...................\r\nA duguje "
                       "B\r\nB duguje C\r\nC duguje A\r\n--------------------\r\nVjerovnik je A."));
    cb_kompenzacije_godine.setHint(QStringLiteral("Godina u kojoj se radi kompenzacija"));
    cb_sg_kompenzacije_1.setHint(QStringLiteral("Popis subjekata"));
    sg_kompenzacije_1.setReadOnly(true);
    sg_kompenzacije_1.setHint(
        QStringLiteral("Dužnik je zadnji u nizu subjekata.\r\nA duguje B\r\nB duguje C\r\nC "
                       "duguje A\r\n--------------------\r\nDužnik je C."));
    sg_kompenzacije_3.setRange(2, 100);
    sg_kompenzacije_3.setValue(2);
    sg_kompenzacije_3.setHint(QStringLiteral(
        "Odabrati broj učesnika u kompenzaciji\r\n......................\r\nA duguje B\r\nB "
        "duguje C\r\nC duguje A\r\n----------------------\r\nBroj učesnika = 3"));
    sg_kompenzacije_5.setHint(QStringLiteral("Mjesto"));
    sg_kompenzacije_6.setRange(2, 100);
    sg_kompenzacije_6.setValue(7);
    sg_kompenzacije_6.setHint(QStringLiteral("Rok za plaćanje razlike u danima"));
    ce_kompenzacija_2.setReadOnly(true);

    ZaglavljeTablice(sg_kompenzacije, kStupciListe, kl::Stupaca);
    sg_kompenzacije.setCanEdit([](int, int) { return false; });
    ZaglavljeTablice(sg_obveze_sve, kStupciObveza, ko::Stupaca);

    cb_kompenzacije_podnositelji.setOnChange([this] { cb_kompenzacije_podnositeljiChange(); });
    cb_kompenzacije_godine.setOnChange([this] { cb_kompenzacije_godineChange(); });
    cb_sg_kompenzacije_1.setOnChange([this] { cb_sg_kompenzacije_1Change(); });
    cb_kompenzacije.setOnChange([this] { cb_kompenzacijeChange(); });
    sg_kompenzacije_4.setOnChange(
        [this] { ce_kompenzacija_2.setValue(sg_kompenzacije_4.value()); });
    // The statement's fields reach the list through "Ažurirati": a statement
    // typed and not taken is asked about when the window closes, and saving
    // takes it as "Ažurirati" does.
    dodajUrednikaUnosa(k, {{sg_kompenzacije_1.name(), sg_kompenzacije_2.name(),
                            sg_kompenzacije_3.name(), sg_kompenzacije_4.name(),
                            sg_kompenzacije_5.name(), sg_kompenzacije_6.name(), re_napomena.name()},
                           {sg_kompenzacije.name(), cb_kompenzacije.name()},
                           [this] { SpeedButton26Click(); }});
}

Subjekti& ListaIzjava::subjekti() const {
    Subjekti* s = subjekti_ ? subjekti_() : nullptr;
    if (!s) throw Error(QStringLiteral("Tablica subjekata nije otvorena."));
    return *s;
}

void ListaIzjava::FormCreate() {
    QStringList godine;
    for (int g : Godine(2014)) godine << QString::number(g);
    cb_kompenzacije_godine.setItems(godine);
    // The settings' year, whose statements are being made; the list's first
    // year for a settings year before it.
    cb_kompenzacije_godine.setItemIndex(
        std::max(0, cb_kompenzacije_godine.indexOfText(QString::number(GodinaNovogDokumenta()))));
    sg_kompenzacije_2.setDate(Clock::today());
    postaviStupce();
}

void ListaIzjava::postaviStupce() {
    Grid& g = sg_kompenzacije.grid();
    for (int c = 0; c < kl::Stupaca; ++c) g.setColWidth(c, kSirineListe[c]);
    g.hideColumn(kl::Subjekti);
    g.hideColumn(kl::Napomena);
}

int ListaIzjava::odabraniRed() const {
    const Grid& g = sg_kompenzacije.grid();
    const int red = g.currentRow();
    return red >= g.fixedRows() && red < g.rowCount() ? red : g.fixedRows();
}

void ListaIzjava::KompenzacijeGodinaOtvori() {
    const QString vjerovnik = cb_kompenzacije_podnositelji.text();
    Subjekti& s = subjekti();
    const int red = vjerovnik.isEmpty() ? -1 : s.RedSubjekta({}, vjerovnik);
    if (red < 0) throw Error(QStringLiteral("Nije odabran podnositelj izjave!"));
    const QString godina = cb_kompenzacije_godine.text();
    if (godina.size() != 4) throw Error(QStringLiteral("Nije odabrana godina!"));
    const QString sifra = s.sg_subjekti.grid().cell(sb::Sifra, red);
    const QString put =
        paths::MapaKompenzacija() + godina + u'_' + sifra + QStringLiteral("_kmp.txt");
    if (QFileInfo::exists(put)) {
        UcitajTablicu(sg_kompenzacije, put, kl::Stupaca, [&](const Grid& g, int r) -> QString {
            const QString datum = g.cell(kl::Datum, r);
            if (!datum.isEmpty() && !CitajDatumKompenzacije(datum))
                return LosaCelija(put, r, QStringLiteral("datum"), datum);
            for (int c : {kl::Razlika, kl::Svota})
                if (!g.cell(c, r).isEmpty() && !amounts::tryParse(g.cell(c, r)))
                    return LosaCelija(put, r, QStringLiteral("iznos"), g.cell(c, r));
            return {};
        });
        postaviStupce();
    } else {
        sg_kompenzacije.clearRows();
        if (ocistiAnalitiku) ocistiAnalitiku();
        // A creditor whose year was ever started stays in the parties table.
        const QString kljuc = godina + u'_' + sifra;
        if (!zapoceteGodine_.contains(kljuc)) {
            zapoceteGodine_.insert(kljuc);
            s.PovecajBrojPonavljanjaUSubjekti(sifra);
        }
    }
    putIzjava_ = put;
    vjerovnik_ = vjerovnik;
    putObveza_ =
        paths::MapaKompenzacija() + godina + u'_' + sifra + QStringLiteral("_obveze_kmp.txt");
    KompenzacijeListaPuni();
}

void ListaIzjava::cb_kompenzacije_podnositeljiChange() {
    KompenzacijeGodinaOtvori();
    trenutna(1);
    try {
        SveObvezeUcitaj();
    } catch (...) {
        // A year whose obligations cannot be read is not opened: saving its
        // list or a statement would write an empty file over them.
        putIzjava_.clear();
        putObveza_.clear();
        vjerovnik_.clear();
        sg_kompenzacije.clearRows();
        KompenzacijeListaPuni();
        trenutna(1);
        if (ocistiAnalitiku) ocistiAnalitiku();
        throw;
    }
    if (ocistiAnalitiku) ocistiAnalitiku();
}

void ListaIzjava::cb_kompenzacije_godineChange() {
    cb_kompenzacije_podnositeljiChange();
}

void ListaIzjava::trenutna(int red) {
    sg_kompenzacije.grid().setCurrentCell(kl::Broj, red);
    KompenzacijeCelijeUPolja(red);
    const Grid& g = sg_kompenzacije.grid();
    sifra_ = g.cell(kl::Sifra, red);
    brojSubjekata_ = g.cell(kl::BrojSubjekata, red).toInt();
    lanac_ = g.cell(kl::Subjekti, red);
}

void ListaIzjava::KompenzacijeCelijeUPolja(int red) {
    const Grid& g = sg_kompenzacije.grid();
    sg_kompenzacije_1.setText(g.cell(kl::Duznik, red));
    if (const QString datum = g.cell(kl::Datum, red); !datum.isEmpty()) {
        const std::optional<QDate> d = CitajDatumKompenzacije(datum);
        if (!d) throw Error(LosaCelija(putIzjava_, red, QStringLiteral("datum"), datum));
        sg_kompenzacije_2.setDate(*d);
    }
    bool broj = false;
    const int n = g.cell(kl::BrojSubjekata, red).toInt(&broj);
    sg_kompenzacije_3.setValue(broj ? n : 2);
    const int rok = g.cell(kl::Rok, red).toInt(&broj);
    sg_kompenzacije_6.setValue(broj ? rok : 7);
    // A row without an amount shows none rather than the last row's.
    const QString iznos = g.cell(kl::Svota, red);
    sg_kompenzacije_4.setValue(iznos.isEmpty() ? 0 : amounts::parse(iznos));
    re_napomena.setLines(Razdvoji(g.cell(kl::Napomena, red), kGranica));
    if (g.cell(kl::Napomena, red).isEmpty()) re_napomena.setLines({});
    sg_kompenzacije_5.setText(g.cell(kl::Mjesto, red));
}

void ListaIzjava::ocistiPolja() {
    sg_kompenzacije_1.setText({});
    sg_kompenzacije_2.setDate(Clock::today());
    sg_kompenzacije_3.setValue(2);
    sg_kompenzacije_4.setValue(0);
    re_napomena.setLines({});
}

void ListaIzjava::SpeedButton27Click() {
    if (putIzjava_.isEmpty()) throw Error(QStringLiteral("Nije odabran podnositelj izjave!"));
    Grid& g = sg_kompenzacije.grid();
    lanac_.clear();
    const int sifra = NajveciUStupcu(g, kl::Sifra) + 1;
    const int broj = NajveciUStupcu(g, kl::Broj) + 1;
    if (!g.cell(kl::Broj, 1).isEmpty()) g.setRowCount(g.rowCount() + 1);
    const int red = g.rowCount() - 1;
    g.setCell(kl::Sifra, red, QString::number(sifra == 1 ? kPrvaSifra : sifra));
    g.setCell(kl::Broj, red, QString::number(broj));
    g.setCell(kl::Vjerovnik, red, vjerovnik_);
    g.setCurrentCell(kl::Broj, red);
    sifra_.clear();
    brojSubjekata_ = 0;
    ocistiPolja();
    if (ocistiAnalitiku) ocistiAnalitiku();
}

void ListaIzjava::SpeedButton26Click() {
    if (putIzjava_.isEmpty()) throw Error(QStringLiteral("Nije odabran podnositelj izjave!"));
    if (sg_kompenzacije_1.text().isEmpty())
        throw Error(QStringLiteral("Nije odabran glavni dužnik!"));
    if (sg_kompenzacije_4.value() == 0)
        throw Error(QStringLiteral("Nije odabran iznos kompenzacije!"));
    Grid& g = sg_kompenzacije.grid();
    const int red = odabraniRed();
    const int n = sg_kompenzacije_3.value();
    if (const QString poruka = KompenzacijaVecaOdDuga(red, sg_kompenzacije_1.text(), n,
                                                      sg_kompenzacije_4.value(), false);
        !poruka.isEmpty())
        throw Error(poruka);
    // Fewer parties than the stored chain holds would drop its codes: only
    // when the user says so.
    QStringList lanac = g.cell(kl::Subjekti, red).isEmpty()
                            ? QStringList()
                            : Razdvoji(g.cell(kl::Subjekti, red), QStringLiteral(";"));
    const bool skraceno =
        lanac.size() > n &&
        std::any_of(lanac.begin() + n, lanac.end(), [](const QString& s) { return !s.isEmpty(); });
    if (skraceno) {
        if (!pitanje ||
            !pitanje(QStringLiteral("Broj subjekata"),
                     QStringLiteral("Lanac kompenzacije ima %1 subjekata. Ako želite smanjiti broj "
                                    "subjekata na %2 i ukloniti ostale iz lanca, odaberite \"OK\".")
                         .arg(lanac.size())
                         .arg(n)))
            return;
        lanac = lanac.mid(0, n);
    }
    g.setCell(kl::Duznik, red, sg_kompenzacije_1.text());
    g.setCell(kl::Datum, red, DatumKompenzacije(sg_kompenzacije_2.date()));
    g.setCell(kl::BrojSubjekata, red, QString::number(n));
    g.setCell(kl::Svota, red, amounts::display(sg_kompenzacije_4.value()));
    g.setCell(kl::Mjesto, red, sg_kompenzacije_5.text());
    g.setCell(kl::Rok, red, QString::number(sg_kompenzacije_6.value()));
    if (skraceno) g.setCell(kl::Subjekti, red, lanac.join(u';'));
    sifra_ = g.cell(kl::Sifra, red);
    brojSubjekata_ = n;
    KompenzacijeListaPuni();
    if (brojeviAnalitike) brojeviAnalitike();
    g.setCell(kl::Napomena, red, re_napomena.lines().join(kGranica));
    DvaSubjektaSifre();
    lanac_ = g.cell(kl::Subjekti, red);
    KompenzacijeSpremi();
}

void ListaIzjava::SpeedButton28Click() {
    Grid& g = sg_kompenzacije.grid();
    if (g.cell(kl::Broj, 1).isEmpty() || putIzjava_.isEmpty()) return;
    const int red = odabraniRed();
    const QString sifra = g.cell(kl::Sifra, red);
    // Obligations never outlive their statement: a later statement that gets
    // the same code would take them over.
    if (brojObvezaKompenzacije(sifra) > 0) {
        if (!pitanje ||
            !pitanje(QStringLiteral("Brisanje kompenzacije"),
                     QStringLiteral("Ako želite obrisati odabranu kompenzaciju i sve pridružene "
                                    "subjekte i njihove obveze, odaberite \"OK\"."))) {
            KompenzacijeSpremi();
            return;
        }
        g.setCurrentCell(kl::Broj, red);
        ObvezeKompenzacijeBrisi();
    }
    if (ocistiAnalitiku) ocistiAnalitiku();
    UkloniRedTablice(g, red);
    sifra_.clear();
    lanac_.clear();
    brojSubjekata_ = 0;
    KompenzacijeListaPuni();
    KompenzacijeSpremi();
}

void ListaIzjava::cb_sg_kompenzacije_1Change() {
    const QString naziv = cb_sg_kompenzacije_1.text();
    sg_kompenzacije_1.setText(naziv);
    sg_kompenzacije_5.requestFocus();
    Subjekti& s = subjekti();
    if (const QString sifra = s.SifraSubjekta(naziv); !sifra.isEmpty())
        s.PovecajBrojPonavljanjaUSubjekti(sifra);
    if (sg_kompenzacije_3.value() == 2) DvaSubjektaSifre();
}

void ListaIzjava::DvaSubjektaSifre() {
    if (sg_kompenzacije_3.value() != 2) return;
    Grid& g = sg_kompenzacije.grid();
    const int red = odabraniRed();
    Subjekti& s = subjekti();
    g.setCell(kl::Subjekti, red,
              s.SifraSubjekta(g.cell(kl::Vjerovnik, red)) + u';' +
                  s.SifraSubjekta(g.cell(kl::Duznik, red)));
}

void ListaIzjava::sg_kompenzacijeSelectCell(int red) {
    const Grid& g = sg_kompenzacije.grid();
    if (red < g.fixedRows() || red >= g.rowCount()) return;
    trenutna(red);
    if (ocistiAnalitiku) ocistiAnalitiku();
}

void ListaIzjava::cb_kompenzacijeChange() {
    const QStringList dijelovi = Razdvoji(cb_kompenzacije.text(), kGranica);
    if (dijelovi.size() < 4) return;
    const Grid& g = sg_kompenzacije.grid();
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cell(kl::Sifra, r) == dijelovi[3]) {
            sg_kompenzacijeSelectCell(r);
            return;
        }
}

void ListaIzjava::KompenzacijeListaPuni() {
    const Grid& g = sg_kompenzacije.grid();
    QStringList stavke;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (g.cell(kl::Sifra, r).isEmpty()) continue;
        stavke << g.cell(kl::Duznik, r) + kGranica + g.cell(kl::Svota, r) + kGranica +
                      g.cell(kl::Datum, r) + kGranica + g.cell(kl::Sifra, r);
    }
    cb_kompenzacije.setItems(stavke);
}

void ListaIzjava::KompenzacijeSpremi() {
    if (putIzjava_.isEmpty()) return;
    sg_kompenzacije.grid().setColCount(kl::Stupaca);
    ZapisiTablicu(sg_kompenzacije.grid(), putIzjava_);
}

void ListaIzjava::SveObvezeUcitaj() {
    sg_obveze_sve.clearRows();
    if (putObveza_.isEmpty() || !QFileInfo::exists(putObveza_)) return;
    const QString put = putObveza_;
    UcitajTablicu(sg_obveze_sve, put, ko::Stupaca, [&](const Grid& g, int r) -> QString {
        for (int c : {ko::DatumRacuna, ko::DatumDospijeca})
            if (!g.cell(c, r).isEmpty() && !CitajDatumKompenzacije(g.cell(c, r)))
                return LosaCelija(put, r, QStringLiteral("datum"), g.cell(c, r));
        if (!g.cell(ko::Iznos, r).isEmpty() && !amounts::tryParse(g.cell(ko::Iznos, r)))
            return LosaCelija(put, r, QStringLiteral("iznos"), g.cell(ko::Iznos, r));
        return {};
    });
    SveObvezePoredaj();
}

void ListaIzjava::SveObvezePoredaj() {
    PoredajPoKljucu(sg_obveze_sve.grid(), ko::SifraKompBroj);
}

void ListaIzjava::SveObvezeSpremi() {
    if (putObveza_.isEmpty()) return;
    SveObvezePoredaj();
    ZapisiTablicu(sg_obveze_sve.grid(), putObveza_);
}

int ListaIzjava::brojObvezaKompenzacije(const QString& sifra) const {
    if (sifra.isEmpty()) return 0;
    const Grid& g = sg_obveze_sve.grid();
    int n = 0;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cell(ko::SifraKompenzacije, r) == sifra) ++n;
    return n;
}

QString ListaIzjava::KompenzacijaVecaOdDuga(int red, const QString& duznik, int n,
                                            long double svota, bool svi) const {
    const Grid& l = sg_kompenzacije.grid();
    const QString sifra = l.cell(kl::Sifra, red);
    const QStringList lanac = l.cell(kl::Subjekti, red).isEmpty()
                                  ? QStringList()
                                  : Razdvoji(l.cell(kl::Subjekti, red), QStringLiteral(";"));
    const Grid& o = sg_obveze_sve.grid();
    for (int i = 1; i <= n && !sifra.isEmpty(); ++i) {
        const QString kljuc = SifraKompBroj(sifra, i);
        long double dug = 0;
        bool ima = false;
        for (int r = o.fixedRows(); r < o.rowCount(); ++r)
            if (o.cell(ko::SifraKompBroj, r) == kljuc) {
                ima = true;
                const QString t = o.cell(ko::Iznos, r);
                dug += t.isEmpty() ? 0 : amounts::parse(t);
            }
        if ((!ima && !svi) || dug >= svota) continue;
        QString naziv = i == 1 ? l.cell(kl::Vjerovnik, red) : i == n ? duznik : QString();
        if (naziv.isEmpty() && i <= lanac.size() && !lanac[i - 1].isEmpty())
            if (Subjekti* s = subjekti_ ? subjekti_() : nullptr)
                naziv = s->NazivSubjekta(lanac[i - 1]);
        if (naziv.isEmpty()) naziv = QStringLiteral("%1. subjekt lanca").arg(i);
        return QStringLiteral(
                   "Iznos kompenzacije %1 veći je od duga subjekta %2 (%3). Prebiti se može "
                   "najviše onoliko koliko svaki subjekt duguje.")
            .arg(amounts::display(svota), naziv, amounts::display(dug));
    }
    return {};
}

void ListaIzjava::ObvezeKompenzacijeBrisi() {
    const QString sifra = sg_kompenzacije.grid().cell(kl::Sifra, odabraniRed());
    Grid& g = sg_obveze_sve.grid();
    bool uklonjeno = false;
    for (int r = g.rowCount() - 1; r >= g.fixedRows() && !sifra.isEmpty(); --r)
        if (g.cell(ko::SifraKompenzacije, r) == sifra && !PrazanRed(g, r)) {
            UkloniRedTablice(g, r);
            uklonjeno = true;
        }
    if (uklonjeno) SveObvezeSpremi();
}

}  // namespace veltrano::komp
