#include "common/obrazac/alati_redova.h"

#include "platform/controls/controls.h"
#include "platform/grid/grid.h"

namespace veltrano {
namespace {

using S = QString;

struct Gumb {
    const char* ime;
    const char* natpis;
    void (AlatiRedova::*radnja)();
};

const Gumb kGumbi[] = {
    {"bt_tablica_red_brisi", "Obriši red.", &AlatiRedova::obrisi},
    {"bt_tablica_red_dodaj", "Dodaj red.", &AlatiRedova::dodaj},
    {"bt_red_dodaj", "Dodaj red na kraj", &AlatiRedova::dodajNaKraj},
    {"bt_gore", "Početak tablice.", &AlatiRedova::naPocetak},
    {"bt_dolje", "Kraj tablice.", &AlatiRedova::naKraj},
};

}  // namespace

FieldTable AlatiRedova::Polja() {
    return {
        {S("Tablica"), S("bt_tablica_red_brisi"), ControlKind::Button, S("Obriši red.")},
        {QString(), S("bt_tablica_red_dodaj"), ControlKind::Button, S("Dodaj red.")},
        {QString(), S("bt_red_dodaj"), ControlKind::Button, S("Dodaj red.")},
        {QString(), S("bt_gore"), ControlKind::Button, S("Početak tablice.")},
        {QString(), S("bt_dolje"), ControlKind::Button, S("Kraj tablice.")},
    };
}

AlatiRedova::AlatiRedova(ControlRegistry& kontrole, Grid& grid, int prviRed, NakonPromjene nakon,
                         QObject* parent)
    : QObject(parent), grid_(grid), prviRed_(prviRed), nakon_(std::move(nakon)) {
    kontrole.addFields(Polja());
    for (const Gumb& g : kGumbi) {
        auto& b = kontrole.get<ButtonControl>(S::fromUtf8(g.ime));
        b.setCaption(S::fromUtf8(g.natpis));
        b.setOnChange([this, f = g.radnja] { (this->*f)(); });
    }
}

IzbornikObrasca IzbornikAlataRedova(const QString& precac) {
    return {S("&Alati"),
            {{S("Red - obriši"), S("bt_tablica_red_brisi")},
             {S("Red - dodaj"), S("bt_tablica_red_dodaj")},
             {S("Red - dodaj na kraj") + (precac.isEmpty() ? S() : S(" (%1)").arg(precac)),
              S("bt_red_dodaj")},
             {S("Vrh tablice"), S("bt_gore")},
             {S("Dno tablice"), S("bt_dolje")}}};
}

int AlatiRedova::odabraniRed() const {
    const int r = grid_.currentRow();
    return r >= prviRed_ && r < grid_.rowCount() ? r : -1;
}

void AlatiRedova::promjena(bool pomaknuti) {
    if (nakon_) nakon_(pomaknuti);
}

void AlatiRedova::obrisi() {
    const int r = odabraniRed();
    if (r < 0 || grid_.rowCount() <= prviRed_ + 1) return;  // the only data row stays
    grid_.removeRows(r);
    promjena(true);
}

void AlatiRedova::dodaj() {
    const int r = odabraniRed();
    grid_.insertRows(r < 0 ? grid_.rowCount() : r + 1);
    promjena(true);
}

void AlatiRedova::dodajNaKraj() {
    if (grid_.filterActive()) return;
    grid_.insertRows(grid_.rowCount());
    grid_.setCurrentCell(0, grid_.rowCount() - 1);
    promjena(false);
}

void AlatiRedova::naPocetak() {
    grid_.setCurrentCell(0, prviRed_);
}

void AlatiRedova::naKraj() {
    grid_.setCurrentCell(0, grid_.rowCount() - 1);
}

}  // namespace veltrano
