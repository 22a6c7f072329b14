#include <gtest/gtest.h>

#include <QDir>

#include "common/paths.h"

using namespace veltrano;

TEST(Paths, FoldersLieUnderTheUsersDataAndConfigFolders) {
    const QString data = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")));
    const QString config = QDir::cleanPath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(paths::PosebnaMapa(), data);
    EXPECT_EQ(paths::MapaZajednickihPodataka(), data);
    EXPECT_EQ(paths::MapaProizvodjaca(), data + "/Lumeric/");
    EXPECT_EQ(paths::MapaVK(), data + "/Lumeric/VK/");
    EXPECT_EQ(paths::MapaIznadPrograma(), data + "/Veltrano/");
    EXPECT_EQ(paths::MapaKonfiguracije(), config + "/Veltrano/");
    EXPECT_TRUE(paths::MapaPrograma().endsWith('/'));
    EXPECT_TRUE(QDir(paths::MapaPrograma()).exists());
    paths::postaviMapuPrograma(QStringLiteral("/opt/x"));
    EXPECT_EQ(paths::MapaPrograma(), QStringLiteral("/opt/x/"));
    paths::postaviMapuPrograma(QString());
}

#include <QFile>

#include "common/ikone.h"
#include "platform/grid/grid.h"

TEST(Ikone, TableHoldsThe91RowsAsListed) {
    QFile f(QStringLiteral(VELTRANO_TEST_DIR "/../app/ikone.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList rows;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!l.isEmpty() && !l.startsWith(u'#')) rows << l;
    ASSERT_EQ(rows.size(), 91);
    Grid g;
    IkonePopuni(g);
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 100);
    EXPECT_EQ(g.rowCells(0),
              (QStringList{"Komponenta", "Ikona", "Kratica", "Hint_menu", "Hint_ikona"}));
    for (int r = 1; r <= 91; ++r) {
        QStringList e = rows[r - 1].split(u'\t');
        while (e.size() < 5) e << QString();
        QStringList got = g.rowCells(r);
        // The three long hints stand as K, U and G in the list and are checked below.
        if (e[4].size() == 1) got[4] = e[4];
        EXPECT_EQ(got, e) << "row " << r;
    }
    for (int r = 92; r < 100; ++r) EXPECT_TRUE(g.cell(0, r).isEmpty());
    EXPECT_EQ(g.cell(4, 25),
              QStringLiteral("Ubaci osnovne podatke obveznika (Ctrl+K)\r\n----------\r\n"
                             "1. otvaranje tablice s popisom svih obveznika.\r\n"
                             "2. odabir obveznika (kliknuti na red)\r\n3. potvrditi s OK\r\n"));
    EXPECT_EQ(
        g.cell(4, 28),
        QStringLiteral(
            "Prebaci podatke u tablicu (Ctrl+U)\r\n----------\r\nDodaje novog obveznika.\r\n"));
    EXPECT_TRUE(g.cell(4, 74).endsWith(
        QStringLiteral("\r\n- \"*.xls\" - obrazac koji se predaje u FINA-u u excel formatu")));
    EXPECT_EQ(g.cell(4, 74), g.cell(4, 75));
}

TEST(Ikone, ShortcutNotation) {
    const struct {
        const char* text;
        bool valid;
        Kratica k;
    } cases[] = {
        {"Ctrl+N", true, {true, false, false, "N"}},
        {"Ctrl+Alt+S", true, {true, true, false, "S"}},
        {"Ctrl+Š", true, {true, false, false, "Š"}},
        {"Ctrl+Alt+Š", true, {true, true, false, "Š"}},
        {"Ctrl+Ž", true, {true, false, false, "Ž"}},
        {"F3", true, {false, false, false, "F3"}},
        {"Alt+F4", true, {false, true, false, "F4"}},
        {"Ctrl+2", true, {true, false, false, "2"}},
        {"Shift+Del", true, {false, false, true, "Del"}},
        {"Ctrl+P+T", false, {}},
        {"Ctrl+P+R", false, {}},
        {"Ctrl+", false, {}},
        {"F25", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        const auto k = procitajKraticu(QString::fromUtf8(c.text));
        EXPECT_EQ(k.has_value(), c.valid) << c.text;
        if (k && c.valid) {
            EXPECT_EQ(k->ctrl, c.k.ctrl) << c.text;
            EXPECT_EQ(k->alt, c.k.alt) << c.text;
            EXPECT_EQ(k->shift, c.k.shift) << c.text;
            EXPECT_EQ(k->tipka, c.k.tipka) << c.text;
        }
    }
}

#include "common/lista_obrazaca.h"
#include "common/okvir.h"

TEST(Trazenje, LookUpsByColumn) {
    Grid g(3, 6);
    const char* stupac1[] = {"Šifra", "100", "2*0", "PDV", "pdv", "PDV-K"};
    for (int r = 0; r < 6; ++r) g.setCell(1, r, QString::fromUtf8(stupac1[r]));
    g.setCell(2, 3, QStringLiteral("PDV"));
    EXPECT_EQ(TraziBrReda(g, 1, QStringLiteral("pdv")), 3);
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(TraziBrRedaSDna(g, 1, QStringLiteral("pdv")), 4);
    EXPECT_EQ(TraziBrReda(g, 1, QStringLiteral("PDV*")), 3);
    EXPECT_EQ(TraziBrRedaSDna(g, 1, QStringLiteral("PDV*")), 5);
    EXPECT_EQ(TraziBrReda(g, 1, QStringLiteral("nema")), 0);
    EXPECT_EQ(TraziBrReda(g, 1, QStringLiteral("Šifra")), 0) << "fixed rows are not searched";
    EXPECT_EQ(TraziRed(g, 1, QStringLiteral("pdv-k")), 5) << "case ignored";
    EXPECT_EQ(TraziRed(g, 1, QStringLiteral("PDV")), 3) << "the first match from the top";
    // TraziRed compares plain text: a star is a star.
    EXPECT_EQ(TraziRed(g, 1, QStringLiteral("2*0")), 2);
    EXPECT_EQ(TraziBrReda(g, 1, QStringLiteral("2*0")), 2);
}
