// Writes the stand-in of the financial agency's TSI-POD workbook
// (data/VK/tsi_406.xlsx) from the report window's own table: on the sheet
// "Podaci" the header cells the export fills, the table's rows at table row
// + 17 with the previous period in G and the current one in H, and every sum
// row as a formula over the rows it adds; the sheet "RefStr" repeats the
// header. Run by hand when the table changes (see data/README.md).
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "forms/gfi/tsi_pod/tsi_pod.h"
#include "platform/controls/registry.h"

using namespace veltrano;
using namespace veltrano::tsi;

namespace {

std::string utf8(const QString& s) {
    return s.toStdString();
}

struct Oznaka {
    int red, stupac;  // the label's cell, counted from 0; the value is to its right
    const char* tekst;
};
// The header: each label left of the cell the export writes (B3, E3, H3, ...).
constexpr Oznaka kZaglavlje[] = {
    {2, 0, "Matični broj:"},
    {2, 3, "OIB:"},
    {2, 6, "Razdoblje:"},
    {4, 0, "Naziv obveznika:"},
    {4, 6, "Šifra djelatnosti:"},
    {6, 0, "Poštanski broj:"},
    {6, 6, "Županija:"},
    {8, 0, "Mjesto:"},
    {8, 6, "Općina:"},
    {10, 0, "Ulica i kbr:"},
    {65, 4, "Zakonski predstavnik:"},
    {67, 4, "Osoba za kontaktiranje:"},
    {69, 4, "Telefon za kontakt:"},
    {71, 4, "Telefax (tvrtke):"},
    {73, 4, "Adresa e-pošte (tvrtke):"},
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "upotreba: %s <tsi_406.xlsx>\n", argv[0]);
        return 2;
    }
    ControlRegistry kontrole;
    TsiPod tsi(kontrole);
    const Grid& g = tsi.grid();

    lxw_workbook* wb = workbook_new(argv[1]);
    if (!wb) return 1;
    lxw_format* naslov = workbook_add_format(wb);
    format_set_bold(naslov);
    format_set_font_size(naslov, 12);
    lxw_format* glava = workbook_add_format(wb);
    format_set_bold(glava);
    format_set_text_wrap(glava);
    format_set_bg_color(glava, 0xDDEBF7);
    format_set_border(glava, LXW_BORDER_THIN);
    lxw_format* tekst = workbook_add_format(wb);
    format_set_text_wrap(tekst);
    format_set_border(tekst, LXW_BORDER_THIN);
    lxw_format* unos = workbook_add_format(wb);
    format_set_border(unos, LXW_BORDER_THIN);
    format_set_bg_color(unos, 0xFFF2CC);
    format_set_num_format(unos, "#,##0");
    lxw_format* zbroj = workbook_add_format(wb);
    format_set_border(zbroj, LXW_BORDER_THIN);
    format_set_bold(zbroj);
    format_set_num_format(zbroj, "#,##0");
    lxw_format* prazno = workbook_add_format(wb);
    format_set_border(prazno, LXW_BORDER_THIN);
    format_set_bg_color(prazno, 0xD9D9D9);
    lxw_format* polje = workbook_add_format(wb);
    format_set_border(polje, LXW_BORDER_THIN);
    format_set_bg_color(polje, 0xFFF2CC);
    format_set_num_format(polje, "@");

    // "RefStr" comes first: the export opens the workbook on it.
    lxw_worksheet* ref = workbook_add_worksheet(wb, "RefStr");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Podaci");
    worksheet_set_column(ref, 0, 0, 28, nullptr);
    worksheet_set_column(ref, 1, 1, 50, nullptr);
    worksheet_write_string(ref, 0, 0, "STATISTIČKI IZVJEŠTAJ PODUZETNIKA (TSI-POD)", naslov);
    const struct {
        const char* oznaka;
        const char* formula;
    } kRef[] = {
        {"Naziv obveznika:", "=Podaci!B5&\"\""},   {"OIB:", "=Podaci!E3&\"\""},
        {"Matični broj:", "=Podaci!B3&\"\""},      {"Razdoblje:", "=Podaci!H3&\"\""},
        {"Šifra djelatnosti:", "=Podaci!H5&\"\""},
    };
    for (size_t i = 0; i < std::size(kRef); ++i) {
        worksheet_write_string(ref, lxw_row_t(2 + i), 0, kRef[i].oznaka, tekst);
        worksheet_write_formula(ref, lxw_row_t(2 + i), 1, kRef[i].formula, tekst);
    }
    worksheet_write_string(ref, 8, 0, "Podaci izvještaja su na listu \"Podaci\".", nullptr);

    worksheet_set_column(ws, 0, 0, 16, nullptr);
    worksheet_set_column(ws, 1, 1, 60, nullptr);
    worksheet_set_column(ws, 2, 3, 14, nullptr);
    worksheet_set_column(ws, 4, 4, 24, nullptr);
    worksheet_set_column(ws, 5, 5, 28, nullptr);
    worksheet_set_column(ws, 6, 7, 22, nullptr);
    worksheet_write_string(ws, 0, 0, "Obrazac TSI-POD - STATISTIČKI IZVJEŠTAJ PODUZETNIKA", naslov);
    for (const Oznaka& o : kZaglavlje) {
        worksheet_write_string(ws, lxw_row_t(o.red), lxw_col_t(o.stupac), o.tekst, nullptr);
        worksheet_write_blank(ws, lxw_row_t(o.red), lxw_col_t(o.stupac + 1), polje);
    }

    // The table: the mark in A, the text in B, the AOP code in F, the two
    // periods in G and H; row 0 of the table is the heading row 17.
    const auto excelRed = [](int red) { return lxw_row_t(red + kPomakRedaTsi - 1); };
    std::vector<bool> jeZbroj(size_t(Redaka), false);
    for (const Zbroj& z : zbrojeviTsi()) jeZbroj[size_t(z.red)] = true;
    for (int red = 0; red < Redaka; ++red) {
        const bool naslovni = jeNaslov(red);
        lxw_format* f = naslovni ? glava : tekst;
        const QString oznaka = g.cell(0, red).isEmpty() ? g.cell(1, red) : g.cell(0, red);
        worksheet_write_string(ws, excelRed(red), 0, utf8(oznaka).c_str(), f);
        worksheet_merge_range(ws, excelRed(red), 1, excelRed(red), 4, utf8(g.cell(2, red)).c_str(),
                              f);
        worksheet_write_string(ws, excelRed(red), 5, utf8(g.cell(3, red)).c_str(), f);
        if (naslovni) {
            worksheet_write_string(ws, excelRed(red), 6, utf8(g.cell(Prethodna, red)).c_str(), f);
            worksheet_write_string(ws, excelRed(red), 7, utf8(g.cell(Tekuca, red)).c_str(), f);
            continue;
        }
        for (const auto& [stupac, slovo] : {std::pair{Prethodna, 'G'}, std::pair{Tekuca, 'H'}}) {
            const lxw_col_t c = stupac == Prethodna ? 6 : 7;
            if (jeZbroj[size_t(red)]) {
                for (const Zbroj& z : zbrojeviTsi()) {
                    if (z.red != red) continue;
                    QStringList clanovi;
                    for (int r : z.redovi)
                        clanovi << QString(QChar(slovo)) + QString::number(r + kPomakRedaTsi);
                    worksheet_write_formula(ws, excelRed(red), c,
                                            utf8(u'=' + clanovi.join(u'+')).c_str(), zbroj);
                }
            } else if (stupac == Prethodna ? izvozPrethodne(red) : izvozTekuce(red)) {
                worksheet_write_blank(ws, excelRed(red), c, unos);
            } else {
                worksheet_write_blank(ws, excelRed(red), c, prazno);
            }
        }
    }
    worksheet_activate(ref);
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}
