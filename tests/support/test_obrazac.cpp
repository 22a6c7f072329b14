#include "test_obrazac.h"

#include "platform/grid/grid.h"

namespace veltrano::test {

const FieldTable& TestObrazac::fields() {
    static const FieldTable table = {
        {QStringLiteral("Naziv"), QStringLiteral("to_1"), ControlKind::Edit},
        {QStringLiteral("Adresa"), QStringLiteral("to_2"), ControlKind::Edit},
        {QStringLiteral("OIB"), QStringLiteral("to_3"), ControlKind::Edit},
        {QStringLiteral("Osnovica"), QStringLiteral("to_4"), ControlKind::Amount},
        {QStringLiteral("Porez"), QStringLiteral("to_5"), ControlKind::Amount},
        {QStringLiteral("Ukupno"), QStringLiteral("to_6"), ControlKind::Amount},
        {QStringLiteral("Datum"), QStringLiteral("to_7"), ControlKind::Date},
        {QStringLiteral("Ispravak"), QStringLiteral("to_8"), ControlKind::CheckBox},
        {QStringLiteral("Način izračuna"), QStringLiteral("to_9"), ControlKind::RadioGroup},
        {QStringLiteral("Napomena"), QStringLiteral("to_10"), ControlKind::Memo},
        {QStringLiteral("Godina"), QStringLiteral("to_11"), ControlKind::Combo},
        {QStringLiteral("Stavke"), QStringLiteral("sg_stavke"), ControlKind::Grid},
    };
    return table;
}

namespace {
ControlRegistry& withFields(ControlRegistry& reg) {
    reg.addFields(TestObrazac::fields());
    reg.add<EditControl>(QStringLiteral("tp_1"));
    return reg;
}
}  // namespace

TestObrazac::TestObrazac()
    : naziv(withFields(reg).get<EditControl>(QStringLiteral("to_1"))),
      adresa(reg.get<EditControl>(QStringLiteral("to_2"))),
      oib(reg.get<EditControl>(QStringLiteral("to_3"))),
      osnovica(reg.get<AmountControl>(QStringLiteral("to_4"))),
      porez(reg.get<AmountControl>(QStringLiteral("to_5"))),
      ukupno(reg.get<AmountControl>(QStringLiteral("to_6"))),
      datum(reg.get<DateControl>(QStringLiteral("to_7"))),
      ispravak(reg.get<CheckBoxControl>(QStringLiteral("to_8"))),
      nacin(reg.get<RadioGroupControl>(QStringLiteral("to_9"))),
      napomena(reg.get<MemoControl>(QStringLiteral("to_10"))),
      godina(reg.get<ComboControl>(QStringLiteral("to_11"))),
      stavke(reg.get<GridControl>(QStringLiteral("sg_stavke"))),
      drugaStranica(reg.get<EditControl>(QStringLiteral("tp_1"))) {
    pripremiTestniObrazac(reg, &totals);
}

void pripremiTestniObrazac(ControlRegistry& reg, int* racuna) {
    auto& nacin = reg.get<RadioGroupControl>(QStringLiteral("to_9"));
    auto& godina = reg.get<ComboControl>(QStringLiteral("to_11"));
    auto& stavke = reg.get<GridControl>(QStringLiteral("sg_stavke"));
    auto& osnovica = reg.get<AmountControl>(QStringLiteral("to_4"));
    auto& porez = reg.get<AmountControl>(QStringLiteral("to_5"));
    auto& ukupno = reg.get<AmountControl>(QStringLiteral("to_6"));
    nacin.setItems({QStringLiteral("Porez iz osnovice"), QStringLiteral("Osnovica iz poreza"),
                    QStringLiteral("Samo zbroj")});
    nacin.setItemIndex(0);
    godina.setItems({QStringLiteral("Godine..."), QStringLiteral("2023"), QStringLiteral("2024")});
    godina.setItemIndex(0);

    Grid& g = stavke.grid();
    g.setColCount(3);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setCell(0, 0, QStringLiteral("Datum"));
    g.setCell(1, 0, QStringLiteral("Iznos"));
    g.setCell(2, 0, QStringLiteral("Opis"));
    stavke.clearRows();

    auto total = [&osnovica, &porez, &ukupno, racuna] {
        if (racuna) ++*racuna;
        ukupno.setValue(osnovica.value() + porez.value());
    };
    osnovica.setOnChange([&nacin, &osnovica, &porez, total] {
        if (nacin.itemIndex() == 0) porez.setValue(osnovica.value() * 0.25L);
        total();
    });
    porez.setOnChange([&nacin, &osnovica, &porez, total] {
        if (nacin.itemIndex() == 1) osnovica.setValue(porez.value() * 4);
        total();
    });
}

dokument::DocumentLayout TestObrazac::layout(dokument::LineStyle style, dokument::MemoJoin join) {
    dokument::DocumentLayout l(style, join);
    l.family(QStringLiteral("to_"), 11);
    if (style == dokument::LineStyle::RedakDolar) {
        dokument::GridPart part{QStringLiteral("sg_stavke"), 1, 0, 2,
                                dokument::GridStyle::RedakDolar};
        part.tagLine = true;
        return l.grid(part);
    }
    return l.grid(QStringLiteral("sg_stavke"), 1);
}

OpisDokumenta TestObrazac::opis() {
    OpisDokumenta o;
    o.naslov = QStringLiteral("Obrazac TEST");
    o.raspored = layout(dokument::LineStyle::RedakKosa);
    o.filter = QStringLiteral("DIN (*.din)|*.din");
    o.kodListe = QStringLiteral("TEST2024");
    o.kodArhive = QStringLiteral("DI");
    o.forma = 6;
    o.tab = 0;
    o.poljeNaziva = QStringLiteral("to_1");
    o.poljeGodine = QStringLiteral("to_7");
    return o;
}

void TestObrazac::fill() {
    naziv.setText(QStringLiteral("Šime Čačić-Đurđević d.o.o."));
    adresa.setText(QStringLiteral("Ulica 5/1, Žminj"));
    oib.setText({});
    osnovica.setText(QStringLiteral("-1.234,56"));
    datum.setText(QStringLiteral("31.12.2024"));
    ispravak.setChecked(true);
    nacin.setItemIndex(2);
    napomena.setLines({QStringLiteral("Prvi red: ćevapi/šljivovica"), QString(),
                       QStringLiteral("Treći red, s \"navodnicima\"")});
    godina.setItemIndex(2);
    Grid& g = stavke.grid();
    g.setRowCount(3);
    g.setCell(0, 1, QStringLiteral("01.02.2024"));
    g.setCell(1, 1, QStringLiteral("1.234,56"));
    g.setCell(2, 1, QStringLiteral("Šišmiš / ždral | 5 $ kuna"));
    g.setCell(1, 2, QStringLiteral("-0,50"));
    g.setCell(2, 2, QStringLiteral("Đak"));
    stavke.setTag(7);
}

}  // namespace veltrano::test
