#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The financial agency's GFI-POD workbook: the chosen parts of the
// statements written into a fresh copy of the agency's template.
namespace veltrano::sheets {
class XlsxTemplate;
}

namespace veltrano {
class Grid;
}

namespace veltrano::gfi {

class GfiPod;

// The template in the tables archive and the map of the general data in the
// folder "VK".
inline constexpr char16_t kPredlozakFine[] = u"fc501.xlsx";
inline constexpr char16_t kMapaOpcihFine[] = u"mm_ref_excel.txt";
inline constexpr char16_t kFilterFine[] = u"Excel (*.xlsx)|*.xlsx";

// The six check-box items of tcFINAIzvoz, all checked when the window opens;
// choosing an item toggles its check.
class FinaIzbor {
public:
    static const QStringList& stavke();
    bool ukljucena(int i) const { return i >= 0 && i < 6 && ukljucene_[size_t(i)]; }
    void postavi(int i, bool ukljucena);
    void tcFINAIzvozChange(int i) { postavi(i, !ukljucena(i)); }
    const std::array<bool, 6>& sve() const { return ukljucene_; }

private:
    std::array<bool, 6> ukljucene_{true, true, true, true, true, true};
};

// Inclusive ranges of grid rows.
struct Raspon {
    int od, do_;
};

// One statement writer: its sheet in the workbook, its grid (page 1 to 5),
// the note column (-1: none) with the rows whose notes go to column H, and
// the two year columns with the rows whose amounts go to columns I and J.
// The workbook's row is the grid's row plus 6.
struct PisacLista {
    const char16_t* list;
    int stranica;
    int stupacBiljeske;
    std::span<const Raspon> redoviBiljeski;
    int prethodna, tekuca;
    std::span<const Raspon> redoviIznosa;
};
std::span<const PisacLista> pisciListova();
inline constexpr int kPomakRedaFine = 6;
bool uRasponima(std::span<const Raspon> rasponi, int red);

// One line of the general data's map: a first character that is not read,
// the grid row, optionally "/" and the grid column (1 when absent), ">" and
// the workbook's cell on "RefStr".
struct CelijaOpcih {
    int red = 0;
    int stupac = 1;
    QString adresa;
};
// Throws veltrano::Error naming the first line that is none of these; empty
// lines are skipped.
std::vector<CelijaOpcih> citajMapuOpcih(const QStringList& linije);

// The writers of one sheet on the template; each throws veltrano::Error on a
// cell that is not a number or a sheet the template lacks.
void ExcelWS_Opci(sheets::XlsxTemplate& knjiga, const Grid& sg_referentna,
                  const std::vector<CelijaOpcih>& mapa);
void ExcelWS_List(sheets::XlsxTemplate& knjiga, const Grid& grid, const PisacLista& pisac);

// What the export needs from outside the engine: the template's bytes (from
// the tables archive), the map's lines (from the folder "VK") and the save
// dialog, which gets the suggested name and answers the chosen path, an
// empty text for OK without a name, or nothing for Cancel.
struct IzvorFine {
    std::function<QByteArray()> predlozak;
    std::function<QStringList()> mapaOpcih;
    std::function<std::optional<QString>(const QString& predlozeniNaziv)> dijalog;
};
// The defaults: the member of "Tablice.fxc" read into memory and the map of
// the program's folder "VK"; each throws veltrano::Error when missing.
QByteArray predlozakIzTablica();
QStringList mapaOpcihIzPrograma();

// FinaIzvoz: the whole export. Returns the written file, or an empty text
// when the user cancelled. Each failure throws veltrano::Error whose message
// begins with its number ("Greška broj #11" ... "Greška br. #23."), the cause
// on the next line; after a failure of a writer the file holds the unchanged
// template.
QString FinaIzvoz(GfiPod& gfi, const FinaIzbor& izbor, const IzvorFine& izvor, int redoslijed);

}  // namespace veltrano::gfi
