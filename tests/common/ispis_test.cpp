/*
 * Checks how names for documents and PDF files are built and where a print job is sent. Cleaned
 * text from ImeDatoteke shows up again in the document names and in the PDF names, which
 * PdfPutanja then joins to a folder. The printing test is a sequence: pdf_ispis can change the
 * flag it is given, so each step starts from what the last one left.
 */
#include <gtest/gtest.h>

#include "common/datoteke.h"
#include "common/pdf_pisac.h"
#include "platform/report/report.h"

using namespace veltrano;

TEST(Nazivi, FileSafeNamesLoseCroatianLettersForbiddenCharactersAndDots) {
    // Forbidden characters become underscores, and & becomes an i with a space on each side, so
    // the spaces around it double. Dots vanish, even the one before csv, so an extension has to be
    // added after cleaning.
    const struct {
        const char16_t* ulaz;
        const char16_t* izlaz;
    } slucajevi[] = {
        {u"Zagrebačka d.o.o.", u"Zagrebacka doo"},
        {u"A/B & C", u"A_B  i  C"},
        {u"Baza.csv", u"Bazacsv"},
        {u"ČĆŠĐŽ čćšđž", u"CCSDZ ccsdz"},
        {u"a*b|c\\d>e<f?g\"h", u"a_b_c_d_e_f_g_h"},
        {u"../../etc/passwd", u"__etc_passwd"},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(ImeDatoteke(QString::fromUtf16(s.ulaz)), QString::fromUtf16(s.izlaz))
            << QString::fromUtf16(s.ulaz).toStdString();
    // BezDijakritika replaces letters and & in the same way but keeps the dots.
    EXPECT_EQ(BezDijakritika(QStringLiteral("Đuro & Šime d.o.o.")),
              QStringLiteral("Duro  i  Sime d.o.o."));
}

TEST(Nazivi, DocumentNameFollowsTheOrderOfTheSettings) {
    const QString f = QStringLiteral("PDV"), k = QStringLiteral("Firma d.o.o."),
                  g = QStringLiteral("2023");
    EXPECT_EQ(NazivDokumenta(f, k, g, 0), QStringLiteral("PDV_Firma doo_2023"));
    EXPECT_EQ(NazivDokumenta(f, k, g, 1), QStringLiteral("Firma doo_2023_PDV"));
    EXPECT_EQ(NazivDokumenta(f, k, g, 2), QStringLiteral("2023_Firma doo_PDV"));
    // A value other than 0 or 1 gives the same order as 2, with the year first.
    EXPECT_EQ(NazivDokumenta(f, k, g, -1), QStringLiteral("2023_Firma doo_PDV"));
}

TEST(PdfPisac, SuggestedNamesAndTheirClipboardText) {
    const QString prompt = PromptMapeSpremanja();
    // The name is prefix, cleaned taxpayer, underscore and the year that ends the date, so
    // 1.1.2021 works as well as 01.01.2021. An empty or blank folder, or the prompt text itself,
    // counts as no folder and leaves the bare name. A folder gets one slash before the name
    // whether or not it ends in one. For a person PdfObveznik joins first name and surname with an
    // underscore; otherwise it takes the company name and ignores both.
    const struct {
        const char16_t* prefiks;
        QString obveznik;
        const char16_t* razdoblje;
        QString mapa;
        const char16_t* ocekivano;
    } slucajevi[] = {
        {u"PD_", QStringLiteral("Firma d.o.o."), u"01.01.2024", QString(),
         u"PD_Firma doo_2024.pdf"},
        {u"PD_", QStringLiteral("Firma d.o.o."), u"01.01.2024", prompt, u"PD_Firma doo_2024.pdf"},
        {u"PD_", QStringLiteral("Firma d.o.o."), u"01.01.2024", QStringLiteral("   "),
         u"PD_Firma doo_2024.pdf"},
        {u"URA_", QStringLiteral("A/B \"Slavonija\" j.d.o.o."), u"01.07.2023",
         QStringLiteral("/home/k/Obrasci"), u"/home/k/Obrasci/URA_A_B _Slavonija_ jdoo_2023.pdf"},
        {u"KPR_", QStringLiteral("Obrt \\ Ivo * Ivić?"), u"01.01.2022",
         QStringLiteral("/home/k/Obrasci/"), u"/home/k/Obrasci/KPR_Obrt _ Ivo _ Ivic__2022.pdf"},
        {u"DOH_", PdfObveznik(true, QString(), QStringLiteral("Đurđa"), QStringLiteral("Žic")),
         u"01.01.2023", QString(), u"DOH_Durda_Zic_2023.pdf"},
        {u"PD_PO_",
         PdfObveznik(false, QStringLiteral("Ćaća & sin"), QStringLiteral("x"), QStringLiteral("y")),
         u"1.1.2021", QString(), u"PD_PO_Caca  i  sin_2021.pdf"},
    };
    for (const auto& s : slucajevi) {
        const QString naziv =
            PdfNaziv(QString::fromUtf16(s.prefiks), s.obveznik, QString::fromUtf16(s.razdoblje));
        EXPECT_TRUE(naziv.endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(PdfPutanja(s.mapa, naziv), QString::fromUtf16(s.ocekivano))
            << s.obveznik.toStdString();
    }
}

TEST(PdfPisac, PrintGoesToThePreviewThePdfPrinterOrTheBuiltInWriter) {
    PostavkeIspisa p;
    bool zaPdf = false;
    auto postava = pdf_ispis(zaPdf, p);
    ASSERT_TRUE(postava);
    EXPECT_EQ(postava->izlaz, IzlazIspisa::Pregled) << "the preview needs no PDF printer";

    zaPdf = true;
    // With no PDF printer set, the call returns nothing and also clears the flag.
    EXPECT_FALSE(pdf_ispis(zaPdf, p));
    EXPECT_FALSE(zaPdf);

    p.pisacPdf = QStringLiteral("Veltrano PDF");
    // The flag must be raised again, or the next call would choose the preview.
    zaPdf = true;
    postava = pdf_ispis(zaPdf, p);
    ASSERT_TRUE(postava);
    EXPECT_EQ(postava->izlaz, IzlazIspisa::UgradjeniPdf);
    EXPECT_TRUE(zaPdf);

    p.pisacPdf = QStringLiteral("PDF-Ured");
    // The flag is still true from the step before; only the printer name has changed.
    postava = pdf_ispis(zaPdf, p);
    ASSERT_TRUE(postava);
    EXPECT_EQ(postava->izlaz, IzlazIspisa::Pisac);
    EXPECT_EQ(postava->pisac, QStringLiteral("PDF-Ured"));

    report::Report r;
    IspisDuplex(r, true);
    EXPECT_TRUE(r.duplex);
    IspisDuplex(r, false);
    EXPECT_FALSE(r.duplex);
}
