/*
 * Edits one row of the automatic-settings grid through named controls. The current row is loaded
 * into the controls, changes stay there, and only the change button copies them back and saves, so
 * stepping to another row drops what was not written. A new start or end time recalculates the
 * total, night and shift fields, while the toggle buttons fill or clear single fields from a
 * separate working range. While a row is loading, a counter mutes the time handlers so that stored
 * values are not recalculated.
 */
#include "forms/books/erv/erv_kartica_auto.h"

#include "forms/books/erv/erv.h"
#include "platform/base/error.h"
#include "platform/controls/controls.h"

namespace veltrano::erv {
namespace {

using S = QString;

QString polje(int n) {
    // The number is the grid column, and loading and writing both rely on that match.
    return S("auto_%1").arg(n);
}

bool samoSati(int n) {
    // Columns whose toggle writes the bare hours; the other toggles add the working range on a
    // second line. The span 15 to 19 is the same as group 2 in grupa.
    return n == 7 || (n >= 15 && n <= 19);
}

// Captions for bt_4 to bt_25, so button n takes entry n - 4: bt_7 shows entry 3, "Blagdan ili
// neradni dan".
const std::array<const char16_t*, 22> kNatpisi = {u"Ukupan redovan rad",
                                                  u"Rad noću",
                                                  u"Prekovrem. rad",
                                                  u"Blagdan ili neradni dan",
                                                  u"Prekid rada - krivnja posl.",
                                                  u"I smjena",
                                                  u"II smjena",
                                                  u"III smjena",
                                                  u"Sati za blagd. ili ner. dan",
                                                  u"Sati pripravnosti",
                                                  u"Godišnji odmor",
                                                  u"Sati bolovanja",
                                                  u"Na teret poslodavca",
                                                  u"Ozljeda na radu",
                                                  u"Na teret HZZO-a",
                                                  u"Bolovanje u trudnoći",
                                                  u"Roditeljski dopust",
                                                  u"Sati plaćenog dopusta",
                                                  u"Sati neplać. dopusta",
                                                  u"Sati nenazočnosti",
                                                  u"Sati provedeni u štrajku",
                                                  u"Sati isključ. s rada"};

}  // namespace

QStringList TjedniRasporedi() {
    // Column 28 stores the chosen text, and loading finds it again by that text, so a reworded
    // entry no longer matches rows saved earlier. The first entry is also the default for a new
    // worker's settings.
    return {S("5 dana, 40 sati, sub. i ned. neradna (40=5×8)"),
            S("6 dana, 40 sati, sub. radna i ned. neradna (40=5×7+5)"),
            S("5 dana, x sati, sub. i ned. neradna (x=5×y)"),
            S("6 dana, x sati, sub. radna i ned. neradna (x=6×y)")};
}

int KarticaAuto::grupa(int n) {
    // The result indexes pritisnuti_, which has four places, so it must stay between 0 and 3.
    // Numbers 12 to 14 fall through to group 0.
    if (n >= 9 && n <= 11) return 1;
    if (n >= 15 && n <= 19) return 2;
    if (n >= 20) return 3;
    return 0;
}

KarticaAuto::KarticaAuto(ObrazacErv& erv, ControlRegistry& kontrole, QObject* parent)
    : QObject(parent), erv_(erv), kontrole_(kontrole) {
    auto& ime = kontrole_.add<EditControl>(polje(1));
    ime.setReadOnly(true);
    for (int n : {2, 3}) {
        auto& t = kontrole_.add<DateControl>(polje(n));
        t.setShowsTime(true);
        t.setOnChange([this, n] {
            // Loading a row sets these times too; without this test it would overwrite the stored
            // hours with calculated ones.
            if (tiho_) return;
            // Must be set before the recalculation, which gives up unless both times are marked as
            // present. Index n - 2 maps fields 2 and 3 to places 0 and 1.
            imaVremena_[static_cast<size_t>(n - 2)] = true;
            auto_2Change();
        });
    }
    for (int n = 4; n <= 26; ++n) {
        auto& m = kontrole_.add<MemoControl>(polje(n));
        // Of these fields only the total, 26, can be typed into; the rest change through the
        // toggles or the recalculation.
        m.setReadOnly(n != 26);
        if (n >= 9 && n <= 11) m.setHint(S("Smjene su definirane u tablici Društva."));
    }
    auto& smjenski = kontrole_.add<ComboControl>(polje(27));
    smjenski.setItems(QStringList{S("DA"), S("NE")});
    smjenski.setHint(
        S("DA - kod automatskog unosa sati se raspoređuju i na smjene\r\nNE - kod automatskog "
          "unosa ne uzima u obzir smjene"));
    auto& raspored = kontrole_.add<ComboControl>(polje(28));
    raspored.setItems(TjedniRasporedi());
    raspored.setHint(S("Postavke za tjedni raspored"));
    // This range feeds the toggles only. It belongs to no grid column and is not saved.
    for (const char* t : {"tm_od", "tm_do"}) kontrole_.add<DateControl>(S(t)).setShowsTime(true);
    for (int n = 4; n <= 25; ++n) {
        auto& b = kontrole_.add<ButtonControl>(S("bt_%1").arg(n));
        b.setCaption(QString::fromUtf16(kNatpisi[static_cast<size_t>(n - 4)]));
        b.setOnChange([this, n] { bt_Click(n); });
        if (n == 7) b.setEnabled(false);
    }
    const Grid& ikone = erv_.sg_ikone();
    const std::array<std::pair<const char*, void (KarticaAuto::*)()>, 3> alati = {{
        {"bt_sljedeci", &KarticaAuto::bt_sljedeciClick},
        {"bt_prethodni", &KarticaAuto::bt_prethodniClick},
        {"bt_promijeni", nullptr},
    }};
    for (const auto& [ime, rutina] : alati) {
        auto& b = kontrole_.add<ButtonControl>(S(ime));
        b.setHint(IkonaNatpis(ikone, S(ime), 4));
        // The pointer is copied into the lambda, since the button outlives this local table.
        if (rutina) b.setOnChange([this, r = rutina] { (this->*r)(); });
    }
    k<ButtonControl>(S("bt_sljedeci")).setCaption(S("Slje&deći"));
    k<ButtonControl>(S("bt_prethodni")).setCaption(S("&Prethodni"));
    k<ButtonControl>(S("bt_promijeni")).setCaption(S("Pro&mijeni"));
    k<ButtonControl>(S("bt_promijeni")).setOnChange([this] { bt_promijeniClick(); });

    Grid& g = erv_.sg_auto();
    // Moves off the heading rows before loading, because loading reads whatever row is current.
    if (g.currentRow() < kPrviAuto) g.setCurrentCell(2, kPrviAuto);
    Iz_sg_auto_u_polja();
}

void KarticaAuto::javi(const QString& tekst) {
    // Messages are kept in the list even when no callback is set, so earlier ones can still be
    // read through poruke().
    poruke_ << tekst;
    if (poruka_) poruka_(tekst);
}

int KarticaAuto::red() const {
    return erv_.sg_auto().currentRow();
}

QString KarticaAuto::sifra() const {
    return erv_.sg_auto().cell(0, red());
}

void KarticaAuto::Iz_sg_auto_u_polja() {
    const Grid& g = erv_.sg_auto();
    const int r = red();
    // A counter rather than a flag, so nested loads would stay muted until the outermost one ends.
    ++tiho_;
    k<EditControl>(polje(1)).setText(g.cell(1, r));
    for (int n : {2, 3}) {
        const auto t = CitajVrijeme(g.cell(n, r));
        // A row without a readable time leaves the control showing its former time; this mark
        // tells the other methods that the time does not belong to the row.
        imaVremena_[static_cast<size_t>(n - 2)] = t.has_value();
        if (t) k<DateControl>(polje(n)).setTime(*t);
    }
    for (int n = 4; n <= 26; ++n) k<MemoControl>(polje(n)).setText(g.cell(n, r));
    for (int n : {27, 28}) {
        auto& c = k<ComboControl>(polje(n));
        const int i = c.indexOfText(g.cell(n, r));
        if (i >= 0) c.setItemIndex(i);
    }
    // The range for the toggles starts again at 8:00 to 16:00 with every row loaded.
    k<DateControl>(S("tm_od")).setTime(QTime(8, 0));
    k<DateControl>(S("tm_do")).setTime(QTime(16, 0));
    --tiho_;
}

bool KarticaAuto::bt_promijeniClick() {
    // Everything missing is collected first, so one message names it all and the grid is still
    // untouched.
    QStringList nedostaje;
    if (!imaVrijeme(2)) nedostaje << S("početak rada");
    if (!imaVrijeme(3)) nedostaje << S("završetak rada");
    if (k<ComboControl>(polje(27)).itemIndex() < 0) nedostaje << S("smjenski rad (DA ili NE)");
    if (k<ComboControl>(polje(28)).itemIndex() < 0) nedostaje << S("tjedni raspored");
    if (!nedostaje.isEmpty()) {
        javi(S("Nije upisano: %1. Ništa nije promijenjeno.").arg(nedostaje.join(S(", "))));
        return false;
    }
    Grid& g = erv_.sg_auto();
    const int r = red();
    if (r < kPrviAuto) return false;
    // Copy of the row for undoing the change if saving fails.
    const QStringList prije = g.rowCells(r);
    g.setCell(1, r, k<EditControl>(polje(1)).text());
    for (int n : {2, 3}) g.setCell(n, r, VrijemeTekst(k<DateControl>(polje(n)).time()));
    // Lines are joined with CR LF, the same separator bt_Click puts between the hours and their
    // range.
    for (int n = 4; n <= 26; ++n) g.setCell(n, r, k<MemoControl>(polje(n)).lines().join(S("\r\n")));
    for (int n : {27, 28}) g.setCell(n, r, k<ComboControl>(polje(n)).text());
    try {
        erv_.AutoSpremi();
    } catch (const Error& e) {
        // Puts the old cells back so that the grid does not show values the file did not take. The
        // controls keep the user's entries for another try.
        for (int c = 0; c < prije.size(); ++c) g.setCell(c, r, prije[c]);
        javi(e.message());
        return false;
    }
    return true;
}

void KarticaAuto::idiNaRed(int r) {
    Grid& g = erv_.sg_auto();
    // Stepping past either end does nothing; there is no wrapping round.
    if (r < kPrviAuto || r >= g.rowCount()) return;
    // The current cell has to move first, since the load below takes its row from it.
    g.setCurrentCell(3, r);
    Iz_sg_auto_u_polja();
}

void KarticaAuto::bt_sljedeciClick() {
    idiNaRed(red() + 1);
}

void KarticaAuto::bt_prethodniClick() {
    idiNaRed(red() - 1);
}

void KarticaAuto::auto_2Change() {
    const auto& smjenski = k<ComboControl>(polje(27));
    if (smjenski.itemIndex() < 0 || !imaVrijeme(2) || !imaVrijeme(3)) return;
    SatiDana s;
    try {
        // The result is worked out before any field is touched, so an error leaves the old hours
        // in place.
        s = erv_.SatiRaspona(sifra(), k<DateControl>(polje(2)).time(),
                             k<DateControl>(polje(3)).time());
    } catch (const Error& e) {
        javi(e.message());
        return;
    }
    const bool smjene = smjenski.text() == u"DA";
    // Shifts 0, 1 and 2 go to fields 9, 10 and 11. Without shift work the three are emptied, while
    // the total and the night part are still written.
    for (int i = 0; i < 3; ++i)
        k<MemoControl>(polje(9 + i)).setText(smjene ? s.smjene[static_cast<size_t>(i)] : QString());
    k<MemoControl>(polje(26)).setText(s.ukupno);
    k<MemoControl>(polje(5)).setText(s.noc);
}

void KarticaAuto::bt_Click(int n) {
    // Keeps n within the toggles, since field 26 exists but has no button.
    if (n < 4 || n > 25) return;
    // Noted before the calculation, so the click counts as the last in its group even if the hours
    // cannot be worked out.
    pritisnuti_[static_cast<size_t>(grupa(n))] = n;
    const QTime od = k<DateControl>(S("tm_od")).time();
    const QTime kraj = k<DateControl>(S("tm_do")).time();
    SatiDana s;
    try {
        s = erv_.SatiRaspona(sifra(), od, kraj);
    } catch (const Error& e) {
        javi(e.message());
        return;
    }
    auto& m = k<MemoControl>(polje(n));
    if (samoSati(n)) {
        // Only the first line decides whether the field is full, and a full field is cleared by
        // the click.
        const bool pun = !m.lines().isEmpty() && !m.lines().first().isEmpty();
        m.setText(pun ? QString() : s.ukupno);
    } else {
        // With a total of 8 for 8:00 to 16:00, the first click writes "8" and "(8:00-16:00)" on
        // two lines and the next one clears them. A text of one character counts as empty here, so
        // a lone "8" is replaced by the two-line form.
        m.setText(m.text().size() > 1
                      ? QString()
                      : s.ukupno + S("\r\n(%1-%2)").arg(VrijemeTekst(od), VrijemeTekst(kraj)));
    }
}

}  // namespace veltrano::erv
