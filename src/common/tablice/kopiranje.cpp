/*
 * Writes items of the import engine into form controls as a table directs. Joined rows collect
 * their text in one variable that lives across rows, so the order of the table's rows matters.
 */
#include "common/tablice/kopiranje.h"

#include "platform/base/error.h"
#include "platform/controls/controls.h"
#include "platform/controls/registry.h"

namespace veltrano {

QStringList PrimijeniTablicuKopiranja(ControlRegistry& k, std::span<const TObrItem> tablica,
                                      GfiUvoz& uvoz,
                                      const std::function<QString(const QString&)>& naziv) {
    QStringList poruke;
    QString spojeno;
    for (const TObrItem& r : tablica) {
        const std::optional<QString> vrijednost =
            uvoz.stavka(r.Grid, QString::fromUtf16(r.Kljuc), r.Stupac);
        // Emptied before the check for a missing key, so that an absent first part does not leave
        // the previous address in front of this one.
        if (r.spoj == TObrItem::Spoj::Prvi) spojeno.clear();
        if (!vrijednost) continue;
        QString tekst = *vrijednost;
        switch (r.spoj) {
            case TObrItem::Spoj::Ne:
                break;
            case TObrItem::Spoj::Prvi:
                spojeno = tekst;
                continue;
            case TObrItem::Spoj::Razmak:
                spojeno += u' ' + tekst;
                continue;
            case TObrItem::Spoj::Zadnji:
                // First "A", then "B", last "C" gives "A B, C".
                spojeno += QStringLiteral(", ") + tekst;
                tekst = spojeno;
                break;
        }
        const QString ime = QString::fromUtf16(r.Polje);
        try {
            // A CurrEdit row whose control is no AmountControl goes on to the EditControl branch.
            if (auto* a = k.find<AmountControl>(ime); a && r.vrsta == TObrItem::Vrsta::CurrEdit)
                a->setText(tekst);
            else if (auto* e = k.find<EditControl>(ime))
                e->setText(tekst);
        } catch (const Error& e) {
            const QString polje = naziv ? naziv(ime) : QString();
            poruke << QStringLiteral("Polje \"%1\": %2")
                          .arg(polje.isEmpty() ? ime : polje, e.message());
        }
    }
    return poruke;
}

}  // namespace veltrano
