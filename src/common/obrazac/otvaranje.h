#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

// How `forme_otvori` applies the catalogue's page to the window it opens.
enum class OdabirStranice {
    NakonPrikaza,             // page of pc_obrasci := page, after showing
    NakonPrikazaIIndeks,      // as above, and the item index of cb_obrasci := page
    NakonPrikazaIVrijednost,  // page after showing, then the cb_obrasci item whose value is the
                              // page
    PrijePrikazaIVrijednost,  // page before showing, then the cb_obrasci item whose value is the
                              // page
    Zanemarena,               // the page is not used
    SamoPoruka,               // no window: only a message
};

// One of the 38 window classes that the catalogue opens.
struct OpisProzora {
    int forma;
    const char16_t* klasa;
    const char16_t* instanca;
    OdabirStranice stranica;
    // A helper window created first when its instance is empty (the parties of
    // the settlement documents, the calculation window of the income-tax return).
    const char16_t* pomocnaKlasa = nullptr;
    const char16_t* pomocnaInstanca = nullptr;
    // The main window lets the message loop run once after creating it.
    bool jedanKrugPetlje = false;
};

// The window of a form number; nullptr for numbers outside 1 to 38 that no
// test program added (see dodatni_obrazac.h).
const OpisProzora* opisForme(int forma);

// The message that form 21 shows instead of a window.
QString porukaForme21();

// The sentence shown when a form's window is not part of this version yet.
QString porukaNedostupnogObrasca(const QString& klasa);

// A form combo's items are a display text, a Tab and a value. Returns the
// index of the item whose text is the display text given to the value
// `vrijednost` followed by a Tab and that value; -1 when there is none.
int stavkaZaVrijednost(const QStringList& stavke, int vrijednost);

}  // namespace veltrano
