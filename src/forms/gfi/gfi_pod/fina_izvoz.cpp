/*
 * Exports the chosen parts of the statements into a copy of an xlsx template. FinaIzvoz drives it:
 * it gets the template, the suggested name and the path, saves the bare template there, runs one
 * writer per checked item on the workbook in memory, and saves again at the end. The general data
 * go cell by cell through the map that citajMapuOpcih parses, while the five statement sheets
 * share ExcelWS_List, steered by the row ranges in kPisci. The writers touch only the workbook in
 * memory, so their work reaches the disk with the last save.
 */
#include "forms/gfi/gfi_pod/fina_izvoz.h"

#include <optional>

#include "common/paths.h"
#include "common/tablice/tablice.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/gfi_zapis.h"
#include "platform/archive/archive.h"
#include "platform/base/error.h"
#include "platform/grid/grid.h"
#include "platform/sheets/workbook.h"
#include "platform/sheets/xlsx_template.h"
#include "platform/text/text.h"

namespace veltrano::gfi {
namespace {

// Notes are taken from the total rows too: row 67, total assets, lies in the first range here but
// in a gap of kIznosiBil.
constexpr Raspon kBiljeskeBil[] = {{3, 68}, {70, 130}};
// A row outside these ranges is not written as an amount, so the template keeps its own content
// there. The gaps include rows 67 and 129, the totals of assets and liabilities, and row 12,
// between 6-11 and 13-21.
constexpr Raspon kIznosiBil[] = {{3, 3},   {6, 11},  {13, 21},  {23, 32},   {34, 38},   {41, 47},
                                 {49, 54}, {56, 66}, {68, 68},  {71, 72},   {74, 79},   {81, 86},
                                 {88, 89}, {91, 93}, {95, 100}, {102, 112}, {114, 128}, {130, 130}};
constexpr Raspon kBiljeskeRdg[] = {{2, 62}, {64, 69}, {71, 77}, {79, 81}, {83, 104}, {106, 108}};
constexpr Raspon kIznosiRdg[] = {{3, 7},   {9, 9},   {11, 13}, {15, 19},  {21, 22},
                                 {24, 30}, {32, 41}, {43, 53}, {59, 59},  {65, 67},
                                 {80, 81}, {83, 83}, {86, 91}, {93, 102}, {107, 108}};
constexpr Raspon kIznosiDop[] = {{3, 9},   {11, 15}, {17, 17}, {19, 29}, {31, 32}, {34, 34},
                                 {36, 41}, {43, 65}, {67, 70}, {73, 80}, {82, 82}};
constexpr Raspon kBiljeskeNti[] = {{3, 22}, {24, 37}, {39, 54}};
constexpr Raspon kIznosiNti[] = {{3, 3},   {5, 12},  {15, 18}, {20, 21}, {24, 29},
                                 {31, 35}, {39, 42}, {44, 48}, {51, 51}, {53, 53}};
constexpr Raspon kBiljeskeNtd[] = {{3, 16}, {18, 31}, {33, 48}};
constexpr Raspon kIznosiNtd[] = {{3, 7},   {9, 14},  {18, 23}, {25, 29},
                                 {33, 36}, {38, 42}, {45, 45}, {47, 47}};

// The order is binding: FinaIzvoz takes entry i - 1 for check-box item i and reads the grid of
// page i, so the entries must follow stavke() from its second item on. The -1 of the third entry
// switches notes off, so it needs no note ranges.
const PisacLista kPisci[] = {
    {u"Bilanca", TsPodBil, 4, kBiljeskeBil, 5, 6, kIznosiBil},
    {u"RDG", TsPodRdg, 5, kBiljeskeRdg, 6, 7, kIznosiRdg},
    {u"Dodatni", TsPodDop, -1, {}, 3, 4, kIznosiDop},
    {u"NT_I", TsPodNti, 4, kBiljeskeNti, 5, 6, kIznosiNti},
    {u"NT_D", TsPodNtd, 4, kBiljeskeNtd, 5, 6, kIznosiNtd},
};

// Column H of the notes, I and J of the two years.
constexpr int kStupacH = 8, kStupacI = 9, kStupacJ = 10;

// Puts the numbered title on the first line and the cause on the second. It does not return, so a
// failed step ends the export.
[[noreturn]] void greska(const char16_t* broj, const QString& uzrok) {
    throw Error(QString::fromUtf16(broj) + u'\n' + uzrok);
}

}  // namespace

// The position matters: the same index selects the flag in ukljucene_ and the writer and error
// text in FinaIzvoz.
const QStringList& FinaIzbor::stavke() {
    static const QStringList s{QStringLiteral("Opći podaci"), QStringLiteral("POD-BIL"),
                               QStringLiteral("RDG"),         QStringLiteral("POD-DOP"),
                               QStringLiteral("POD-NTI"),     QStringLiteral("POD-NTD")};
    return s;
}

// An index outside 0 to 5 is ignored.
void FinaIzbor::postavi(int i, bool ukljucena) {
    if (i >= 0 && i < 6) ukljucene_[size_t(i)] = ukljucena;
}

std::span<const PisacLista> pisciListova() {
    return kPisci;
}

// Both ends count: in kIznosiBil row 11 is inside (6-11) and row 12 is not. An empty span holds no
// row.
bool uRasponima(std::span<const Raspon> rasponi, int red) {
    for (const Raspon& r : rasponi)
        if (red >= r.od && red <= r.do_) return true;
    return false;
}

// "R12/2>C4" gives row 12, column 2 and address C4; "R12>C4" leaves the column at its default 1.
// One bad line throws, so the caller does not get a partial map.
std::vector<CelijaOpcih> citajMapuOpcih(const QStringList& linije) {
    std::vector<CelijaOpcih> out;
    for (qsizetype i = 0; i < linije.size(); ++i) {
        const QString linija = linije[i].trimmed();
        if (linija.isEmpty()) continue;
        // Empty lines are counted although skipped, so i + 1 is the line's position in the list.
        const auto lose = [&] {
            return Error(QStringLiteral("Redak %1 datoteke %2 nije oblika \"Rred>ćelija\" ili "
                                        "\"Rred/stupac>ćelija\": \"%3\".")
                             .arg(i + 1)
                             .arg(QString::fromUtf16(kMapaOpcihFine), linija));
        };
        const qsizetype vece = linija.indexOf(u'>');
        // Without a ">" indexOf gives -1, and with only the first character before it 1; either
        // way there is no row number to read.
        if (vece < 2) throw lose();
        const QString izvor = linija.mid(1, vece - 1);
        CelijaOpcih c;
        c.adresa = linija.mid(vece + 1).trimmed();
        // The column starts as valid because it may be absent; the row must parse.
        bool okRed = false, okStupac = true;
        if (const qsizetype kosa = izvor.indexOf(u'/'); kosa >= 0) {
            c.red = izvor.left(kosa).toInt(&okRed);
            c.stupac = izvor.mid(kosa + 1).toInt(&okStupac);
        } else {
            c.red = izvor.toInt(&okRed);
        }
        // parseAddress serves only as a check here: r and s are dropped and the address stays
        // text.
        int r = 0, s = 0;
        if (!okRed || !okStupac || c.red < 0 || c.stupac < 0 ||
            !sheets::parseAddress(c.adresa, r, s))
            throw lose();
        out.push_back(c);
    }
    return out;
}

// Writes each mapped cell as text, dates included. Entries that point outside the grid and empty
// cells are passed over, so the template's content stays there.
void ExcelWS_Opci(sheets::XlsxTemplate& knjiga, const Grid& ref,
                  const std::vector<CelijaOpcih>& mapa) {
    const QString list = QStringLiteral("RefStr");
    if (!knjiga.hasSheet(list))
        throw Error(QStringLiteral("Predložak nema list \"%1\".").arg(list));
    for (const CelijaOpcih& c : mapa) {
        if (c.red >= ref.rowCount() || c.stupac >= ref.colCount()) continue;
        QString t = ref.cell(c.stupac, c.red);
        if (t.isEmpty()) continue;
        t = t.trimmed();
        // The capitals serve only the comparison below, so "c4" in the map counts as C4 too; the
        // address is passed on as the map has it.
        const QString adresa = c.adresa.toUpper();
        // The two period dates go in without the final full stop of a date.
        if ((adresa == u"C4" || adresa == u"F4") && t.endsWith(u'.')) t.chop(1);
        knjiga.setText(list, c.adresa, t);
    }
}

// For the balance sheet, row 3 lands in workbook row 9: column 5 in I9, column 6 in J9 and the
// note of column 4 in H9. Rows beyond the end of the grid are left out.
void ExcelWS_List(sheets::XlsxTemplate& knjiga, const Grid& g, const PisacLista& p) {
    const QString list = QString::fromUtf16(p.list);
    if (!knjiga.hasSheet(list))
        throw Error(QStringLiteral("Predložak nema list \"%1\".").arg(list));
    // Every amount is read first, so that a bad cell names itself before
    // anything of the sheet is written.
    struct Iznos {
        int red, stupac;
        double vrijednost;
    };
    std::vector<Iznos> iznosi;
    for (const Raspon& r : p.redoviIznosa)
        for (int red = r.od; red <= r.do_ && red < g.rowCount(); ++red)
            for (const auto& [stupac, excel] :
                 {std::pair{p.prethodna, kStupacI}, std::pair{p.tekuca, kStupacJ}}) {
                double v = 0;
                try {
                    // The error is rebuilt so that it names the sheet with the grid's row and
                    // column, not the workbook's.
                    v = g.floats(stupac, red);
                } catch (const Error&) {
                    throw Error(QStringLiteral("List %1, redak %2, stupac %3: \"%4\" nije broj.")
                                    .arg(list)
                                    .arg(red)
                                    .arg(stupac)
                                    .arg(g.cell(stupac, red)));
                }
                // Zeros are dropped, so the template's cell stays as it is instead of receiving a
                // 0.
                if (v != 0) iznosi.push_back({red + kPomakRedaFine, excel, v});
            }
    if (p.stupacBiljeske >= 0)
        for (const Raspon& r : p.redoviBiljeski)
            for (int red = r.od; red <= r.do_ && red < g.rowCount(); ++red)
                if (const QString t = g.cell(p.stupacBiljeske, red); !t.isEmpty())
                    knjiga.setText(list, red + kPomakRedaFine, kStupacH, t);
    for (const Iznos& i : iznosi) knjiga.setNumber(list, i.red, i.stupac, i.vrijednost);
}

QByteArray predlozakIzTablica() {
    const QString arhiva = tablice().PutArhive();
    if (arhiva.isEmpty()) throw Error(Tablice::porukaNemaArhive());
    return ArchiveReader(arhiva).read(QString::fromUtf16(kPredlozakFine));
}

QStringList mapaOpcihIzPrograma() {
    return text::readCp1250Lines(paths::MapaPrograma() + QStringLiteral("VK/") +
                                 QString::fromUtf16(kMapaOpcihFine));
}

// The template and the name are fetched before the dialog, so a missing template is reported
// before the user is asked for a path. Separate try blocks let the number tell which step failed.
QString FinaIzvoz(GfiPod& gfi, const FinaIzbor& izbor, const IzvorFine& izvor, int redoslijed) {
    QByteArray predlozak;
    try {
        predlozak = izvor.predlozak();
    } catch (const Error& e) {
        greska(u"Greška broj #11", e.message());
    }
    QString naziv;
    try {
        naziv = predlozeniNazivGfi(gfi, redoslijed);
    } catch (const Error& e) {
        greska(u"Greška broj #12", e.message());
    }
    std::optional<QString> put;
    try {
        put = izvor.dijalog(naziv);
    } catch (const Error& e) {
        greska(u"Greška broj #13", e.message());
    }
    // Nothing has been written yet, so Cancel leaves no file behind. OK without a name is kept
    // apart from it and is an error.
    if (!put) return {};
    if (put->trimmed().isEmpty())
        throw Error(QStringLiteral("Nije upisano ime dokumenta (File name)."));

    // The workbook is built inside the try but used after it, hence the optional filled by
    // emplace.
    std::optional<sheets::XlsxTemplate> knjiga;
    try {
        knjiga.emplace(
            sheets::XlsxTemplate::fromData(predlozak, QString::fromUtf16(kPredlozakFine)));
    } catch (const Error& e) {
        greska(u"Greška broj #14", e.message());
    }
    try {
        // Saving the untouched template first reveals a path that cannot be written before any
        // writer runs.
        knjiga->save(*put);
    } catch (const Error& e) {
        greska(u"Greška br. #15.", e.message());
    }

    // Indexed by the item: #16 for the general data, #17 for POD-BIL, up to #21 for POD-NTD.
    static constexpr const char16_t* kGreskePisaca[6] = {u"Greška br. #16.", u"Greška br. #17.",
                                                         u"Greška br. #18.", u"Greška br. #19.",
                                                         u"Greška br. #20.", u"Greška br. #21."};
    for (int i = 0; i < 6; ++i) {
        if (!izbor.ukljucena(i)) continue;
        try {
            // The map is read only when the general data are chosen, and inside this try, so a bad
            // map line is reported as #16.
            if (i == 0)
                ExcelWS_Opci(*knjiga, gfi.sg_referentna().grid(),
                             citajMapuOpcih(izvor.mapaOpcih()));
            else
                ExcelWS_List(*knjiga, gfi.listStranice(i).grid(), kPisci[i - 1]);
        } catch (const Error& e) {
            greska(kGreskePisaca[i], e.message());
        }
    }
    // The workbook opens on its general data.
    try {
        // Done even when the general data were not chosen.
        knjiga->setActiveSheet(QStringLiteral("RefStr"));
    } catch (const Error& e) {
        greska(u"Greška br. #23.", e.message());
    }
    try {
        knjiga->save(*put);
    } catch (const Error& e) {
        greska(u"Greška br. #22.", e.message());
    }
    return *put;
}

}  // namespace veltrano::gfi
