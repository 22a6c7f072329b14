#include "common/zapis_polja/zapis_kontrole.h"

#include <QStringList>
#include <QTime>

#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/controls/controls.h"

namespace veltrano::zapis_polja {

QString vrstaKontrole(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return kEdit;
        case ControlKind::SpinEdit:
            return kSpinEdit;
        case ControlKind::CheckBox:
            return kCheckBox;
        case ControlKind::Amount:
            return kCurrencyEdit;
        case ControlKind::Date:
            return static_cast<const DateControl&>(c).showsTime() ? kTimePicker : kDateEdit;
        default:
            return {};
    }
}

QString vrijednostKontrole(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Amount:
            return static_cast<const AmountControl&>(c).text();
        case ControlKind::SpinEdit:
            return QString::number(static_cast<const SpinEditControl&>(c).value());
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(c).checked() ? kDa : kNe;
        case ControlKind::Date: {
            const auto& d = static_cast<const DateControl&>(c);
            return d.showsTime() ? d.time().toString(QStringLiteral("HH:mm:ss")) : d.text();
        }
        default:
            return {};
    }
}

std::optional<TZapisPolja> zapisKontrole(const Control& c, qint32 izgled) {
    TZapisPolja z;
    z.Vrsta = vrstaKontrole(c);
    if (z.Vrsta.isEmpty()) return std::nullopt;
    z.Naziv = c.name();
    z.Izgled = izgled;
    z.Vrijednost = vrijednostKontrole(c);
    return z;
}

namespace {

// "hh:mm:ss" split at ":"; missing parts count as 0.
std::optional<QTime> citajVrijeme(const QString& tekst) {
    const QStringList dijelovi = tekst.trimmed().split(u':');
    int hms[3] = {0, 0, 0};
    if (dijelovi.size() > 3) return std::nullopt;
    for (qsizetype i = 0; i < dijelovi.size(); ++i) {
        bool ok = false;
        hms[i] = dijelovi[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    const QTime t(hms[0], hms[1], hms[2]);
    if (!t.isValid()) return std::nullopt;
    return t;
}

}  // namespace

bool postaviKontrolu(Control& c, const QString& vrijednost) {
    switch (c.kind()) {
        case ControlKind::Edit:
            static_cast<EditControl&>(c).setText(vrijednost);
            return true;
        case ControlKind::CheckBox:
            static_cast<CheckBoxControl&>(c).setChecked(vrijednost == kDa);
            return true;
        case ControlKind::SpinEdit: {
            bool ok = false;
            const int n = vrijednost.trimmed().toInt(&ok);
            if (ok) static_cast<SpinEditControl&>(c).setValue(n);
            return ok;
        }
        case ControlKind::Amount: {
            try {
                static_cast<AmountControl&>(c).setValue(
                    vrijednost.trimmed().isEmpty() ? 0 : IznosUBroj(vrijednost));
            } catch (const Error&) {
                return false;
            }
            return true;
        }
        case ControlKind::Date: {
            auto& d = static_cast<DateControl&>(c);
            if (d.showsTime()) {
                const std::optional<QTime> t = citajVrijeme(vrijednost);
                if (t) d.setTime(*t);
                return t.has_value();
            }
            bool ok = false;
            const QDate datum = DateControl::parse(vrijednost, &ok);
            if (ok) d.setDate(datum);
            return ok;
        }
        default:
            return false;
    }
}

}  // namespace veltrano::zapis_polja
