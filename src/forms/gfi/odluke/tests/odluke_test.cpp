#include "forms/gfi/odluke/odluke.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "odluke_fixture.h"
#include "platform/archive/archive.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"

using namespace veltrano;
using namespace veltrano::odluke;
using R = GfiUvoz::Radni;

namespace {

QString izvorPredloska(const QString& clan) {
    return QStringLiteral(VELTRANO_SOURCE_DIR "/data/tables/") + clan;
}

// A tables archive of the six shipped templates.
QString arhivaPredlozaka(const QTemporaryDir& dir) {
    const QString put = dir.filePath(QStringLiteral("Tablice.fxc"));
    ArchiveWriter w(put);
    for (const Predlozak& p : predlosci())
        w.addFile(izvorPredloska(QString::fromUtf16(p.clan)), QString::fromUtf16(p.clan));
    w.commit();
    return put;
}

class OdlukeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setNowSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
        odluke.arhivaTablica = arhivaPredlozaka(dir);
    }
    void TearDown() override { Clock::reset(); }

    // The decision of that template filled from a statement with the items.
    QString popuni(int predlozak, const std::vector<odluke::test::Stavka>& dodatne,
                   bool svi = true) {
        std::vector<odluke::test::Stavka> stavke = odluke::test::opciPodaci(svi);
        stavke.insert(stavke.end(), dodatne.begin(), dodatne.end());
        const QString put = dir.filePath(QStringLiteral("izvjestaj.gfi"));
        odluke::test::pisiGfi(put, stavke);
        odluke.bt_otvori_tempClick(predlozak);
        EXPECT_TRUE(odluke.popuniIz(uvoz, put)) << uvoz.poruke().join(u'\n').toStdString();
        return odluke.tekst().plainText();
    }

    QTemporaryDir dir;
    GfiUvoz uvoz{odluke::test::mapeIzvora()};
    Odluke odluke;
};

struct Slucaj {
    const char* ime;
    std::vector<odluke::test::Stavka> stavke;
    const char* fraza;  // of the adoption decisions
    const char* iznos;  // the result after the phrase
    const char* gubitak;
    const char* dobitNakon;
};

const Slucaj kSlucajevi[] = {
    {"dobit",
     {{R::RDG, "dobit_razdoblja", 6, QStringLiteral("75000,25")},
      {R::RDG, "dobit_prije_oporezivanja", 6, QStringLiteral("91463,72")},
      {R::RDG, "porez_na_dobit", 6, QStringLiteral("16463,47")}},
     "ostvarenom dobiti u iznosu od 75.000,25 EUR",
     "Dobit prije oporezivanja iznosi 91.463,72 EUR, gubitak prije oporezivanja 0 EUR, a porez "
     "na dobit 16.463,47 EUR.",
     "gubitak u iznosu od 0 EUR",
     "dobit nakon oporezivanja u iznosu od 75.000,25 EUR"},
    {"gubitak bez dobiti",
     {{R::RDG, "gubitak_razdoblja", 6, QStringLiteral("1500")},
      {R::RDG, "gubitak_prije_oporezivanja", 6, QStringLiteral("1500")}},
     "ostvarenim gubitkom u iznosu od 1.500,00 EUR",
     "Dobit prije oporezivanja iznosi 0 EUR, gubitak prije oporezivanja 1.500,00 EUR, a porez "
     "na dobit 0 EUR.",
     "gubitak u iznosu od 1.500,00 EUR",
     "dobit nakon oporezivanja u iznosu od 0 EUR"},
    {"ni dobit ni gubitak",
     {},
     "ostvarenim gubitkom u iznosu od 0 EUR",
     "Dobit prije oporezivanja iznosi 0 EUR, gubitak prije oporezivanja 0 EUR, a porez na dobit "
     "0 EUR.",
     "gubitak u iznosu od 0 EUR",
     "dobit nakon oporezivanja u iznosu od 0 EUR"},
};

}  // namespace

// Every template over each result: the company's data, today's date, the
// figures and the phrase of the result, and no placeholder left.
TEST_F(OdlukeTest, EachTemplateIsFilledFromTheStatement) {
    static const QRegularExpression oznaka(QStringLiteral("<[A-Z_]+>"));
    for (const Slucaj& s : kSlucajevi) {
        for (int t = 0; t < 6; ++t) {
            SCOPED_TRACE(std::string(s.ime) + " / " + std::to_string(t));
            const QString tekst = popuni(t, s.stavke);
            EXPECT_FALSE(oznaka.match(tekst).hasMatch()) << tekst.toStdString();
            for (const char* dio : {"Šušnjar i kćeri d.o.o.\nIlica 12\nZagreb\n",
                                    "Datum: 05.03.2024.", "za 2023. godinu", "Đurić Ana"})
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(dio))) << dio;
            if (t <= 1) {
                for (const char* dio :
                     {s.fraza, s.iznos, "Bilanca na dan 31.12.2023.,",
                      "u razdoblju od 01.01.2023. do 31.12.2023. ostvarilo ukupne prihode u "
                      "iznosu od 500.000,00 EUR i ukupne rashode u iznosu od 400.000,50 EUR.",
                      "iznosi 1.234.567,80 EUR."})
                    EXPECT_TRUE(tekst.contains(QString::fromUtf8(dio))) << dio << "\n"
                                                                        << tekst.toStdString();
            } else if (t <= 3) {
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(s.gubitak))) << tekst.toStdString();
            } else {
                EXPECT_TRUE(tekst.contains(QString::fromUtf8(s.dobitNakon))) << tekst.toStdString();
            }
        }
    }
}

TEST_F(OdlukeTest, AFilledPlaceholderKeepsItsFormatting) {
    popuni(1, {});
    for (const rtf::Paragraph& p : odluke.tekst().paragraphs)
        if (p.text().contains(QStringLiteral("2023. godinu"))) {
            ASSERT_EQ(p.runs.size(), 1u);
            EXPECT_TRUE(p.runs[0].format.bold);
            EXPECT_EQ(p.runs[0].format.halfPoints, 22);
            EXPECT_EQ(p.align, rtf::Align::Center);
            return;
        }
    FAIL() << "no title";
}

TEST(OdlukePopuni, APlaceholderTwiceIsReplacedOnceAndTheEndDateTwice) {
    rtf::Document d = rtf::read(QByteArray(
        "{\\rtf1\\pard <NAZIV> i <NAZIV>\\par\\pard <DATUM_DO>|<DATUM_DO>|<DATUM_DO>\\par}"));
    OdlukeVrijednosti v;
    v.naziv = QStringLiteral("Firma");
    v.datumDo = QStringLiteral(" 31.12.2023.");
    OdlukePopuni(d, 0, v);
    EXPECT_EQ(d.plainText(),
              QStringLiteral("Firma i <NAZIV>\n 31.12.2023.| 31.12.2023.|<DATUM_DO>"));
}

TEST(OdlukePopuni, TheFirstSearchBeginsAtTheCaret) {
    rtf::Document d = rtf::read(QByteArray("{\\rtf1\\pard <NAZIV> i <NAZIV>, <GOD>\\par}"));
    OdlukeVrijednosti v;
    v.naziv = QStringLiteral("Firma");
    v.god = QStringLiteral("2023");
    OdlukePopuni(d, 3, v);
    // The caret is back at the start after each replacement.
    EXPECT_EQ(d.plainText(), QStringLiteral("<NAZIV> i Firma, 2023"));
}

TEST_F(OdlukeTest, ASecondFillChangesNothing) {
    popuni(1, {{R::RDG, "dobit_razdoblja", 6, QStringLiteral("100")}});
    const rtf::Document prvi = odluke.tekst();
    const QString put = dir.filePath(QStringLiteral("drugi.gfi"));
    // Another company with a loss; it has both optional statements, whose
    // lines therefore stay.
    odluke::test::pisiGfi(put,
                          {{R::Opci, "naziv_obveznika", 4, QStringLiteral("Druga firma")},
                           {R::Opci, "izvjestaj_o_novcanom_tijeku", 4, QStringLiteral("DA")},
                           {R::Opci, "izvjestaj_o_promjenama_kapitala", 4, QStringLiteral("DA")},
                           {R::RDG, "gubitak_razdoblja", 6, QStringLiteral("5")}});
    ASSERT_TRUE(odluke.popuniIz(uvoz, put));
    EXPECT_EQ(odluke.tekst(), prvi);
}

TEST_F(OdlukeTest, TheOptionalStatementsLinesGoWithoutThoseStatements) {
    const QString novcani = QStringLiteral("-\tIzvještaj o novčanom toku,");
    const QString kapital = QStringLiteral("-\tIzvještaj o promjenama kapitala.");
    QStringList s = popuni(0, {}, true).split(u'\n');
    EXPECT_TRUE(s.contains(novcani));
    EXPECT_TRUE(s.contains(kapital));
    s = popuni(0, {}, false).split(u'\n');
    EXPECT_FALSE(s.contains(novcani));
    EXPECT_FALSE(s.contains(kapital));
    EXPECT_TRUE(s.contains(QStringLiteral("-\tBilješke uz financijske izvještaje,")));
}

// A key that the working grid lacks leaves its value empty, never the
// heading row's cell.
TEST(OdlukeVarijable, AKeyTheGridLacksLeavesItsValueEmpty) {
    const GfiUvoz::PuniMapu izvor = odluke::test::mapeIzvora();
    GfiUvoz uvoz([&](const QString& clan, Grid& g) {
        izvor(clan, g);
        for (int red = 1; red < g.rowCount(); ++red)
            if (g.cell(2, red) == QLatin1String("mjesto")) g.setCell(2, red, QStringLiteral("x"));
        for (int c = 0; c < g.colCount(); ++c)
            if (g.cell(c, 0).isEmpty()) g.setCell(c, 0, QStringLiteral("naslov"));
    });
    QTemporaryDir dir;
    const QString put = dir.filePath(QStringLiteral("i.gfi"));
    odluke::test::pisiGfi(put, odluke::test::opciPodaci());
    ASSERT_TRUE(uvoz.GfiUcitaj(put));
    const OdlukeVrijednosti v = OdlukeVarijable(uvoz);
    EXPECT_EQ(v.mjesto, QString());
    EXPECT_EQ(v.naziv, QStringLiteral("Šušnjar i kćeri d.o.o."));
    EXPECT_EQ(v.dobit, QString());
    EXPECT_EQ(v.datumDo, QStringLiteral(" 31.12.2023."));
    EXPECT_TRUE(v.novcaniTok);
}

TEST_F(OdlukeTest, TheSuggestedNameIsTemplateCompanyAndYearMadeFileSafe) {
    popuni(1, {});
    EXPECT_EQ(odluke.predlozenoIme(), QStringLiteral("Odluka_GFI_doo_Susnjar i kceri doo_2023"));
    // Without a template: the name of the decision opened.
    Odluke druga;
    const QString put = dir.filePath(QStringLiteral("Odluka Đ.K. v1.rtf"));
    odluke.spremi(put);
    druga.otvori(put);
    EXPECT_EQ(druga.predlozenoIme(), QStringLiteral("Odluka DK v1"));
}

TEST_F(OdlukeTest, NoTemplateChosenOrAMissingMemberIsReported) {
    for (int indeks : {-1, 6}) {
        try {
            odluke.bt_otvori_tempClick(indeks);
            FAIL();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Odaberite predložak odluke."));
        }
    }
    try {
        odluke.PredlozakIzTablica(QStringLiteral("Nema.rtf"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nema.rtf")));
    }
    try {
        odluke.popuniIz(uvoz, dir.filePath(QStringLiteral("nema.gfi")));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("File GFI ne postoji"));
    }
}

TEST_F(OdlukeTest, ASavedDecisionReopensEqualAndAMissingFolderIsReported) {
    popuni(4, {{R::RDG, "dobit_razdoblja", 6, QStringLiteral("100")}});
    const QString put = dir.filePath(QStringLiteral("odluka.rtf"));
    odluke.spremi(put);
    Odluke druga;
    druga.otvori(put);
    EXPECT_EQ(druga.tekst(), odluke.tekst());
    const QString nema = dir.filePath(QStringLiteral("nema/odluka.rtf"));
    EXPECT_THROW(odluke.spremi(nema), Error);
    EXPECT_FALSE(QFile::exists(nema));
    // A file that is no RTF leaves the text as it was.
    QFile f(dir.filePath(QStringLiteral("tekst.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("obican tekst");
    f.close();
    EXPECT_THROW(druga.otvori(f.fileName()), Error);
    EXPECT_EQ(druga.tekst(), odluke.tekst());
}

// The print takes the text as it stands, and a text longer than a page goes
// on over the next.
TEST_F(OdlukeTest, TheDecisionPrintsWholeOverTwoPages) {
    popuni(1, {{R::RDG, "dobit_razdoblja", 6, QStringLiteral("75000,25")}});
    for (int i = 1; i <= 40; ++i)
        odluke.tekst().paragraphs.push_back(
            rtf::Paragraph{rtf::Align::Justify,
                           {rtf::Run{QStringLiteral("Dodatni stavak %1 s obrazloženjem.").arg(i),
                                     rtf::Format{false, false, false, 22}}}});
    report::Report& r = odluke.rp_odluke();
    const report::Document doc = report::prepare(r, report::ApproximateMetrics());
    r.finishPrint();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_TRUE(doc.texts(0).join(u'\n').contains(QStringLiteral("Šušnjar i kćeri d.o.o.")));
    EXPECT_TRUE(doc.texts(doc.pageCount() - 1)
                    .join(u'\n')
                    .contains(QStringLiteral("Dodatni stavak 40 s obrazloženjem.")));
    QStringList ispisano;
    for (int p = 0; p < doc.pageCount(); ++p) ispisano << doc.texts(p);
    const QString sve = ispisano.join(u'\n').simplified();
    EXPECT_TRUE(sve.contains(QStringLiteral("75.000,25")));
    // Every paragraph whole and in its order.
    qsizetype od = 0;
    for (const rtf::Paragraph& p : odluke.tekst().paragraphs) {
        const qsizetype na = sve.indexOf(p.text().simplified(), od);
        ASSERT_GE(na, od) << p.text().toStdString();
        od = na;
    }
}
