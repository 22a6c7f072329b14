#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "common/arhiva.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/okvir_obveznik_ui.h"
#include "common/ui/radna_knjiga_ui.h"
#include "forms/gfi/gfi_pod/fina_izvoz.h"
#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "forms/gfi/gfi_pod/gfi_zapis.h"
#include "forms/gfi/gfi_pod/ui/gfi_pod_prozor.h"
#include "korisnik.h"
#include "platform/controls/controls.h"
#include "platform/grid/ui/sheet_view.h"
#include "platform/sheets/workbook.h"
#include "program_test.h"

using namespace veltrano;
using namespace veltrano::gfi;

namespace {
class GfiOkvirProzor : public test::ProgramTest {
protected:
    void TearDown() override {
        postaviHandlerDijaloga({});
        postaviOtvaranjeRadneKnjige({});
        test::ProgramTest::TearDown();
    }
};
}  // namespace

TEST_F(GfiOkvirProzor, TakesAClientTypesAmountsAndExportsTheAgencysWorkbook) {
    auto* p = qobject_cast<Tfr_gfi_pod_engleski*>(
        otvori(QStringLiteral("POD-BIL-2024"), QStringLiteral("fr_gfi_pod_engleski")));
    ASSERT_NE(p, nullptr) << poruke.join(u'\n').toStdString();
    bool xlsSkriven = false;
    for (QAction* a : p->fcButtonGroup1()->actions())
        if (p->fcButtonGroup1()->widgetForAction(a) == p->gumb(Radnja::Xls))
            xlsSkriven = !a->isVisible();
    EXPECT_TRUE(xlsSkriven);

    TKlijent k;
    k.stupci = QStringList(TKlijent::BrojStupaca, QString());
    k.stupci[TKlijent::Naziv] = QStringLiteral("Šišmiš d.o.o.");
    k.stupci[TKlijent::Oib] = QStringLiteral("12345678903");
    postaviOdabirKlijenta([k](QWidget*) -> std::optional<TKlijent> { return k; });
    p->klik(Radnja::Klijenti);
    Grid& ref = p->motor().sg_referentna().grid();
    EXPECT_EQ(ref.cell(1, 15), QStringLiteral("Šišmiš d.o.o."));
    EXPECT_EQ(ref.cell(1, 12), QStringLiteral("12345678903"));
    ref.setCell(1, 3, QStringLiteral("31.12.2024"));

    test::klikniKarticu(p->tabovi(), p->tabovi()->tabText(TsPodBil));
    QAbstractItemModel* m = p->pogledLista(TsPodBil)->model();
    m->setData(m->index(10, 6), QStringLiteral("1500"));
    m->setData(m->index(10, 5), QStringLiteral("20,5"));

    // POD-DOP off through the combo.
    auto* fina = p->findChild<QComboBox*>(QStringLiteral("tcFINAIzvoz"));
    ASSERT_NE(fina, nullptr);
    ASSERT_EQ(fina->count(), 6);
    Q_EMIT fina->activated(3);
    EXPECT_FALSE(p->finaIzbor().ukljucena(3));
    EXPECT_EQ(fina->itemData(3, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    QTemporaryDir dir;
    const QString put = putOvogSustava(dir.filePath(QStringLiteral("izvoz")));
    postaviHandlerDijaloga([&](bool spremanje, const DatotecniDijalog& d) {
        EXPECT_TRUE(spremanje);
        EXPECT_EQ(d.Filter, QStringLiteral("Excel (*.xlsx)|*.xlsx"));
        EXPECT_EQ(d.FileName, predlozeniNazivGfi(p->motor(), postavkeDokumenta().redoslijedNaziva));
        return put;
    });
    QString otvoreno;
    postaviOtvaranjeRadneKnjige([&](const QString& f) {
        otvoreno = f;
        return true;
    });
    p->klik(Radnja::Fina);
    ASSERT_TRUE(poruke.isEmpty()) << poruke.join(u'\n').toStdString();
    EXPECT_EQ(otvoreno, put + QStringLiteral(".xlsx"));
    const sheets::Workbook wb = sheets::Workbook::read(otvoreno);
    EXPECT_EQ(wb.sheet(QStringLiteral("Bilanca"))->cell(QStringLiteral("J16")),
              QStringLiteral("1500"));
    EXPECT_EQ(wb.sheet(QStringLiteral("Bilanca"))->cell(QStringLiteral("I16")),
              QStringLiteral("20,5"));
    EXPECT_EQ(wb.sheet(QStringLiteral("RefStr"))->cell(QStringLiteral("C21")),
              QStringLiteral("Šišmiš d.o.o."));
    EXPECT_EQ(wb.sheet(QStringLiteral("RefStr"))->cell(QStringLiteral("F4")),
              QStringLiteral("31.12.2024"));

    // Current year into the previous one, in euros, on the balance sheet.
    auto* euri = p->findChild<QCheckBox*>(QStringLiteral("cbEuri"));
    test::dodjiDo(euri);
    if (!euri->isChecked()) test::klikni(euri);
    m->setData(m->index(10, 6), QStringLiteral("75345"));
    p->klik(Radnja::TekPrethodna);
    EXPECT_EQ(m->index(10, 5).data().toString(), QStringLiteral("10.000,00"));
    EXPECT_EQ(m->index(10, 6).data().toString(), QString());
    postaviOdabirKlijenta({});
}
