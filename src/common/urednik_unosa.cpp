#include "common/urednik_unosa.h"

#include <QObject>

#include "platform/base/error.h"
#include "platform/controls/registry.h"
#include "platform/grid/grid.h"

namespace veltrano {

namespace {

// The editor's description, kept by its first control and gone with it.
class NositeljUrednika : public QObject {
public:
    NositeljUrednika(UrednikUnosa u, QObject* kontrola)
        : QObject(kontrola), urednik(std::move(u)) {}
    UrednikUnosa urednik;
};

QString stanjeKontrole(const Control& c) {
    switch (c.kind()) {
        case ControlKind::Edit:
            return static_cast<const EditControl&>(c).text();
        case ControlKind::Amount:
            return static_cast<const AmountControl&>(c).text();
        case ControlKind::SpinEdit:
            return QString::number(static_cast<const SpinEditControl&>(c).value());
        case ControlKind::Date:
            return static_cast<const DateControl&>(c).text();
        case ControlKind::Combo:
            return static_cast<const ComboControl&>(c).text();
        case ControlKind::CheckBox:
            return static_cast<const CheckBoxControl&>(c).checked() ? QStringLiteral("1")
                                                                    : QStringLiteral("0");
        case ControlKind::Memo:
            return static_cast<const MemoControl&>(c).lines().join(u'\n');
        case ControlKind::Grid: {
            const Grid& g = static_cast<const GridControl&>(c).grid();
            QStringList celije;
            for (int r = 0; r < g.rowCount(); ++r)
                for (int s = 0; s < g.colCount(); ++s) celije << g.cell(s, r);
            // Empty rows added or dropped change nothing typed.
            while (!celije.isEmpty() && celije.last().isEmpty()) celije.removeLast();
            return celije.join(u'\x1f');
        }
        default:
            return {};
    }
}

}  // namespace

void dodajUrednikaUnosa(ControlRegistry& kontrole, UrednikUnosa urednik) {
    if (urednik.polja.isEmpty()) throw Error(QStringLiteral("Urednik unosa bez polja."));
    Control& prvo = kontrole.get(urednik.polja.first());
    for (const QString& ime : urednik.polja + urednik.okidaci) kontrole.get(ime);
    new NositeljUrednika(std::move(urednik), &prvo);
}

std::vector<const UrednikUnosa*> uredniciUnosa(const ControlRegistry& kontrole) {
    std::vector<const UrednikUnosa*> out;
    for (const auto& c : kontrole.controls())
        for (const QObject* o : c->children())
            if (const auto* n = dynamic_cast<const NositeljUrednika*>(o))
                out.push_back(&n->urednik);
    return out;
}

QString stanjeUrednika(const ControlRegistry& kontrole, const UrednikUnosa& urednik) {
    QStringList stanje;
    for (const QString& ime : urednik.polja) {
        const Control* c = kontrole.find(ime);
        stanje << (c ? stanjeKontrole(*c) : QString());
    }
    return stanje.join(u'\x1e');
}

}  // namespace veltrano
