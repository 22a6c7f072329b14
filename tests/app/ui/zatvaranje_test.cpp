#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>

#include "app/settings/postavke.h"
#include "app/ui/aplikacija.h"
#include "app/ui/prozori_obrazaca.h"
#include "app/ui/registr.h"
#include "common/obrazac/opis_obrasca.h"
#include "common/okvir.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_prozor.h"
#include "common/ui/poruka.h"

using namespace veltrano;

namespace {

// A page of a registered form and the fields of it that the user may type into.
struct PoljeObrasca {
    int forma;
    int stranica;
    QStringList kandidati;
    QString polje = {};
};

// The editable text fields of each page that saves documents.
std::vector<PoljeObrasca> poljaObrazaca() {
    std::vector<PoljeObrasca> out;
    const RegistarObrazaca& r = registarObrazaca();
    for (int forma : r.forme())
        for (const OpisStranice& s : r.obrazac(forma)->stranice) {
            if (s.dokument.filter.isEmpty()) continue;
            QStringList kandidati;
            for (const PanelStranice& p : s.paneli)
                for (const BlokPolja& b : p.blokovi)
                    for (const FieldRow& f : b.polja)
                        if (f.kind == ControlKind::Edit && !f.readOnly && !f.digitsOnly &&
                            (f.maxLength == 0 || f.maxLength >= 8))
                            kandidati << f.name;
            for (const FieldTable& t : s.tablicePolja)
                for (const FieldRow& f : t)
                    if (f.kind == ControlKind::Edit && !f.readOnly && !f.digitsOnly &&
                        (f.maxLength == 0 || f.maxLength >= 8))
                        kandidati << f.name;
            if (!kandidati.isEmpty()) out.push_back({forma, s.indeks, kandidati});
        }
    return out;
}

struct Zatvaranje : ::testing::Test {
    QStringList poruke;
    QStringList pitanja;
    bool odgovor = false;
    QString put;
    std::unique_ptr<Aplikacija> app;
    QTemporaryDir mapa;

    void SetUp() override {
        postaviHandlerPoruka([this](const QString& t) { poruke << t; });
        postaviHandlerPitanja([this](const QString& naslov, const QString& tekst) {
            pitanja << naslov + u'|' + tekst;
            return odgovor;
        });
        postaviHandlerDijaloga([this](bool, const DatotecniDijalog&) { return put; });
        app = std::make_unique<Aplikacija>();
        app->pokreni();
        // The first run's settings window would open modally during the backup.
        postavke().lb_prvoOtvaranje.clear();
    }
    void TearDown() override {
        app.reset();
        postaviHandlerDijaloga(nullptr);
        postaviHandlerPitanja(nullptr);
        postaviHandlerPoruka(nullptr);
    }
    ProzorObrasca* otvori(const PoljeObrasca& p) {
        app->registr()->forme_otvori(p.forma, p.stranica);
        return qobject_cast<ProzorObrasca*>(ProzoriObrazaca::instanca().trenutni(
            registarObrazaca().obrazac(p.forma)->imeInstance()));
    }
    static void upisi(ProzorObrasca& w, const PoljeObrasca& p) {
        w.kontrole().get<EditControl>(p.polje).setText(QStringLiteral("Proba 72"));
    }
    // The first field whose text the page's document keeps.
    static bool odaberi(ProzorObrasca& w, PoljeObrasca& p) {
        for (const QString& ime : p.kandidati) {
            auto* e = w.kontrole().find<EditControl>(ime);
            if (!e) continue;
            const QString prije = e->text();
            e->setText(QStringLiteral("Proba 72"));
            if (w.imaIzmjena() && e->text() == QStringLiteral("Proba 72")) {
                p.polje = ime;
                return true;
            }
            e->setText(prije);
        }
        return false;
    }
    // Closes the window as its title-bar X does; true when it closed.
    static bool zatvori(ProzorObrasca* w) {
        const bool zatvoren = w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return zatvoren;
    }
    QString spremiIzmjene() const {
        return naslovSpremanjaIzmjena() + u'|' + pitanjeSpremanjaIzmjena();
    }
};

}  // namespace

TEST(PitanjeOkCancel, ItsButtonsSayOkAndCancelAsItsTextDoes) {
    const auto box = okvirPitanja(naslovSpremanjaIzmjena(), pitanjeSpremanjaIzmjena());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Spremi izmjene"));
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST_F(Zatvaranje, EveryFormAsksBeforeTypedWorkIsLostAndNothingAfterASaveOrOpen) {
    std::vector<PoljeObrasca> polja = poljaObrazaca();
    ASSERT_GE(polja.size(), 8u);
    for (PoljeObrasca& p : polja) {
        SCOPED_TRACE(
            QStringLiteral("obrazac %1, stranica %2").arg(p.forma).arg(p.stranica).toStdString());
        ProzorObrasca* w = otvori(p);
        ASSERT_NE(w, nullptr);
        // A field the page's document keeps; typed and closed with Cancel.
        pitanja.clear();
        odgovor = false;
        ASSERT_TRUE(odaberi(*w, p)) << "no field of the page changes its document";
        ASSERT_TRUE(zatvori(w));
        EXPECT_EQ(pitanja, QStringList{spremiIzmjene()});
        w = otvori(p);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->opisDokumenta(), nullptr);
        const QString ext = ekstenzijaFiltera(w->opisDokumenta()->filter);
        put = mapa.filePath(QStringLiteral("f%1_%2.%3").arg(p.forma).arg(p.stranica).arg(ext));
        QFile::remove(put);

        // Nothing typed: nothing asked.
        pitanja.clear();
        EXPECT_FALSE(w->imaIzmjena());
        ASSERT_TRUE(zatvori(w));
        EXPECT_TRUE(pitanja.isEmpty()) << pitanja.join(u'\n').toStdString();

        // Typed and closed with Cancel: closed without a save.
        w = otvori(p);
        upisi(*w, p);
        EXPECT_TRUE(w->imaIzmjena());
        odgovor = false;
        ASSERT_TRUE(zatvori(w));
        EXPECT_EQ(pitanja, QStringList{spremiIzmjene()});
        EXPECT_FALSE(QFile::exists(put));

        // Typed and closed with OK: saved through save-as, then closed.
        w = otvori(p);
        upisi(*w, p);
        pitanja.clear();
        odgovor = true;
        ASSERT_TRUE(zatvori(w));
        EXPECT_EQ(pitanja, QStringList{spremiIzmjene()});
        EXPECT_TRUE(QFile::exists(put));

        // After Open, and after typing and Save, closing asks nothing.
        w = otvori(p);
        w->klik(Radnja::Otvori);
        EXPECT_EQ(w->kontrole().get<EditControl>(p.polje).text(), QStringLiteral("Proba 72"));
        pitanja.clear();
        EXPECT_FALSE(w->imaIzmjena());
        w->kontrole().get<EditControl>(p.polje).setText(QStringLiteral("Proba 73"));
        EXPECT_TRUE(w->imaIzmjena());
        w->klik(Radnja::SpremiKao);
        EXPECT_FALSE(w->imaIzmjena());
        ASSERT_TRUE(zatvori(w));
        EXPECT_TRUE(pitanja.isEmpty()) << pitanja.join(u'\n').toStdString();

        // A save cancelled in its dialog keeps the window and the typed work.
        w = otvori(p);
        upisi(*w, p);
        const QString prije = put;
        put.clear();
        odgovor = true;
        EXPECT_FALSE(zatvori(w));
        EXPECT_TRUE(w->isVisible());
        put = prije;
        odgovor = false;
        ASSERT_TRUE(zatvori(w));
    }
    EXPECT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
}

TEST_F(Zatvaranje, ClosingTheMainWindowAsksForEachFormWithChanges) {
    std::vector<PoljeObrasca> polja = poljaObrazaca();
    ASSERT_GE(polja.size(), 2u);
    // Two windows of different forms, one with typed work.
    PoljeObrasca& prvi = polja.front();
    auto drugi = std::find_if(polja.begin(), polja.end(),
                              [&](const PoljeObrasca& p) { return p.forma != prvi.forma; });
    ASSERT_NE(drugi, polja.end());
    ProzorObrasca* a = otvori(prvi);
    ProzorObrasca* b = otvori(*drugi);
    ASSERT_TRUE(odaberi(*a, prvi));
    odgovor = true;
    put.clear();  // the save is cancelled: the program keeps running
    EXPECT_FALSE(app->registr()->close());
    EXPECT_EQ(pitanja, QStringList{spremiIzmjene()});
    EXPECT_TRUE(a->isVisible());

    pitanja.clear();
    odgovor = false;  // closed without saving
    EXPECT_TRUE(app->registr()->close());
    EXPECT_EQ(pitanja, QStringList{spremiIzmjene()});
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
}

TEST_F(Zatvaranje, SaveAsAsksBeforeItReplacesAnotherFile) {
    PoljeObrasca p = poljaObrazaca().front();
    ProzorObrasca* w = otvori(p);
    ASSERT_TRUE(odaberi(*w, p));
    const QString ext = ekstenzijaFiltera(w->opisDokumenta()->filter);
    put = mapa.filePath(QStringLiteral("postoji.") + ext);
    {
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("drugi dokument");
    }
    upisi(*w, p);
    odgovor = false;
    w->klik(Radnja::SpremiKao);
    ASSERT_EQ(pitanja.size(), 1);
    EXPECT_EQ(pitanja[0], QStringLiteral("Spremi kao|") + pitanjeZamjene(put));
    QFile f(put);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("drugi dokument"));
    f.close();

    // On OK it is replaced; saving the document's own file again asks nothing.
    pitanja.clear();
    odgovor = true;
    w->klik(Radnja::SpremiKao);
    EXPECT_EQ(pitanja.size(), 1);
    EXPECT_FALSE(w->imaIzmjena());
    pitanja.clear();
    w->klik(Radnja::SpremiKao);
    EXPECT_TRUE(pitanja.isEmpty());
    ASSERT_TRUE(zatvori(w));
}
