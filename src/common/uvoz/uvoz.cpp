/*
 * Builds the dialog's controls by name in one registry and keeps the choices made in them
 * consistent. The constructor creates the controls first and attaches the change handlers last; a
 * caller then runs one of the three pripremi methods, which set the caption, the start folder and
 * the panels, and afterwards reads the outcome through izvorGfi, izvorGfiPod or odabraniObrasci.
 * State outlives a single use because uvoz() hands out one shared object: the preparing methods do
 * not touch the text of the file fields, so a path named earlier can still be there at the next
 * opening.
 */
#include "common/uvoz/uvoz.h"

namespace veltrano {
namespace {

// The three statement sources, which exclude one another.
const QStringList& izvori() {
    // The order counts: izvorGfi returns the first of these that is filled. The names must match
    // the ones the constructor registers, since edit() looks the controls up by them.
    static const QStringList i = {QStringLiteral("feGfi"), QStringLiteral("feXls"),
                                  QStringLiteral("feTxt")};
    return i;
}

}  // namespace

Uvoz::Uvoz() {
    auto& gfiXls = kontrole_.add<PanelControl>(QStringLiteral("pn_gfi_xls"));
    gfiXls.setCaption(QStringLiteral("Odabrati godišnji financijski izvještaj sljedećih formata:"));
    auto& gfi = kontrole_.add<EditControl>(QStringLiteral("feGfi"));
    gfi.setHint(
        QStringLiteral("Odabrati dokument iz kojega se želi popuniti odabrani obrazac.\r\n"
                       "Dokument je datoteka spremljena programom Veltrano s nastavkom \".gfi\"."));
    auto& xls = kontrole_.add<EditControl>(QStringLiteral("feXls"));
    xls.setHint(QStringLiteral(
        "Odabrati GFI-POD dokument spremljen programom Microsoft Excel koji se predaje "
        "FINA-i.\r\nDokument ima nastavak \".xls\"."));
    auto& txt = kontrole_.add<EditControl>(QStringLiteral("feTxt"));
    txt.setHint(QStringLiteral("Odabrati GFI-POD u txt formatu rađen za 2010. godinu\r\n") +
                QString(40, u'=') + QStringLiteral("\r\n.txt"));

    kontrole_.add<PanelControl>(QStringLiteral("Panel2"))
        .setCaption(QStringLiteral("Uvoz iz txt dokumenta prema AOP oznakama:"));
    auto& god = kontrole_.add<SpinEditControl>(QStringLiteral("se_god"));
    god.setRange(2011, 2014);
    god.setValue(2013);
    god.setHint(QStringLiteral(
        "Ako je GFI-POD koji se želi uvesti u Veltrano rađen za 2013. godinu, \r\nodabrati 2013."));
    auto& kolone = kontrole_.add<RadioGroupControl>(QStringLiteral("rgKolone"));
    kolone.setItems({QStringLiteral("AOP/Prethodna godina/Tekuća godina"),
                     QStringLiteral("AOP/Rbr. bilješke/Prethodna godina/Tekuća godina"),
                     QStringLiteral("AOP/n-ta kolona iza AOP kolone/n-ta kolona iza AOP kolone")});
    kolone.setItemIndex(0);
    // Positions are counted behind the AOP column, so the starting values 1 and 2 name the two
    // columns right after it.
    auto& god1 = kontrole_.add<SpinEditControl>(QStringLiteral("se_god1"));
    god1.setRange(1, 10);
    god1.setValue(1);
    auto& god2 = kontrole_.add<SpinEditControl>(QStringLiteral("se_god2"));
    god2.setRange(1, 10);
    god2.setValue(2);
    kontrole_.add<EditControl>(QStringLiteral("feTxtX"));

    kontrole_.add<PanelControl>(QStringLiteral("pn_pdb"))
        .setCaption(QStringLiteral("Odabrati obrazac PD (prijavu poreza na dobit):"));
    kontrole_.add<EditControl>(QStringLiteral("fePdb"));

    kontrole_.add<PanelControl>(QStringLiteral("pn_obrasci"))
        .setCaption(QStringLiteral("Odabrati jedan ili više obrazaca koji se žele popuniti"));
    auto& obrasci = kontrole_.add<CheckListControl>(QStringLiteral("cbObrasci"));
    obrasci.setItems({QStringLiteral("Obrazac TZ"), QStringLiteral("Obrazac SR"),
                      QStringLiteral("Obrazac HGK"), QStringLiteral("Obrazac NKD"),
                      QStringLiteral("Obrazac OKFS"), QStringLiteral("Obrazac PD")});
    obrasci.setColumns(2);
    // Every page starts ticked, "Obrazac PD" too; pripremiZaNamete sets the ticks anew for the
    // levies.
    for (int i = 0; i < obrasci.count(); ++i) obrasci.setChecked(i, true);

    // A source chosen empties the other two; emptying one changes nothing.
    for (const QString& ime : izvori()) {
        EditControl& e = edit(ime);
        // The handler acts only on a text that is not empty. Choosing feXls empties feGfi and
        // feTxt, and a change reported by those two finds an empty text and stops there, so the
        // fields cannot keep emptying one another.
        e.setOnChange([this, ime, &e] {
            if (!e.text().isEmpty()) isprazniOstale(ime);
        });
    }
    // The second year column follows the first: se_god1 set to 3 puts 4 into se_god2. A change of
    // the year does the same, so a position entered by hand in se_god2 lasts only until se_god or
    // se_god1 next changes.
    auto drugaKolona = [this] { se_god2().setValue(se_god1().value() + 1); };
    god.setOnChange(drugaKolona);
    god1.setOnChange(drugaKolona);
}

// Skips `polje` itself, compared without regard to case. feTxtX and fePdb are not in izvori(), so
// they keep their text.
void Uvoz::isprazniOstale(const QString& polje) {
    for (const QString& ime : izvori())
        if (ime.compare(polje, Qt::CaseInsensitive) != 0) edit(ime).setText(QString());
}

QString Uvoz::filterPolja(const QString& polje) {
    // Lower case lets a caller spell the field's name in any case. feTxt, feTxtX and any name not
    // listed here get the text filter.
    const QString p = polje.toLower();
    if (p == QLatin1String("fegfi")) return QStringLiteral("GFI (*.gfi)|*.gfi");
    if (p == QLatin1String("fexls")) return QStringLiteral("XLS (*.xls)|*.xls");
    if (p == QLatin1String("fepdb")) return QStringLiteral("PDB (*.pdb)|*.pdb");
    return QStringLiteral("TXT (*.txt)|*.txt");
}

DatotecniDijalog Uvoz::pregledaj(const QString& polje) {
    // The fields are emptied before the dialog is even shown, so cancelling it does not bring
    // their paths back. fePdb matches neither branch and empties nothing.
    if (polje.compare(QLatin1String("feTxtX"), Qt::CaseInsensitive) == 0) {
        for (const QString& ime : izvori()) edit(ime).setText(QString());
    } else if (izvori().contains(polje, Qt::CaseInsensitive)) {
        isprazniOstale(polje);
    }
    DatotecniDijalog d;
    // The folder given to pripremiZaGfiPod wins; the other two preparing methods clear it, which
    // leads back to the save folder of the settings.
    d.InitialDir = pocetnaMapa_.isEmpty() ? postavkeDokumenta().mapaSpremanja : pocetnaMapa_;
    d.Filter = filterPolja(polje);
    d.DefaultExt = d.Filter;
    d.FilterIndex = 1;
    // Read after the emptying above, which spares the field being browsed, so the dialog starts
    // from the file already named there.
    d.FileName = edit(polje).text();
    return d;
}

void Uvoz::pripremiZaGfiPod(const QString& pocetnaMapa) {
    naslov_ = QStringLiteral("Otvori dokument GFI-POD");
    pocetnaMapa_ = pocetnaMapa;
    feGfi().setEnabled(true);
    feXls().setEnabled(true);
    pn_pdb().setVisible(false);
    pn_obrasci().setVisible(false);
    pn_gfi_xls().setVisible(true);
}

void Uvoz::pripremiZaGfi() {
    naslov_ = QStringLiteral("Uvoz");
    pocetnaMapa_.clear();
    feGfi().setEnabled(true);
    feXls().setEnabled(true);
    pn_pdb().setVisible(false);
    pn_obrasci().setVisible(false);
}

// Unlike the other two, this one also resets the page list, so ticks the user changed in an
// earlier use are lost.
void Uvoz::pripremiZaNamete() {
    naslov_ = QStringLiteral("Uvoz");
    pocetnaMapa_.clear();
    feGfi().setEnabled(true);
    feXls().setEnabled(true);
    fePdb().setEnabled(true);
    pn_gfi_xls().setVisible(true);
    pn_pdb().setVisible(true);
    pn_obrasci().setVisible(true);
    CheckListControl& o = cbObrasci();
    // Items 0 to 4 are the pages odabraniObrasci reports; item 5 is "Obrazac PD". A change to the
    // item list must keep both loops and this index in step.
    for (int i = 0; i < 5; ++i) {
        o.setChecked(i, true);
        o.setItemEnabled(i, true);
    }
    o.setChecked(5, false);
    o.setItemEnabled(5, false);
}

// feTxtX is not consulted: with only that field filled the result is empty.
QString Uvoz::izvorGfi() const {
    for (const QString& ime : izvori())
        if (!edit(ime).text().isEmpty()) return edit(ime).text();
    return {};
}

Uvoz::IzvorGfiPod Uvoz::izvorGfiPod() const {
    // feTxtX can be filled together with one of the three sources, so the order decides: with
    // feTxtX and feTxt both filled this returns feTxtX, while izvorGfi returns feTxt.
    for (const QString& ime : {QStringLiteral("feGfi"), QStringLiteral("feXls"),
                               QStringLiteral("feTxtX"), QStringLiteral("feTxt")})
        if (!edit(ime).text().isEmpty()) return {ime, edit(ime).text()};
    return {};
}

std::vector<int> Uvoz::odabraniObrasci() const {
    std::vector<int> out;
    const auto& o = kontrole_.get<CheckListControl>(QStringLiteral("cbObrasci"));
    for (int i = 0; i < 5; ++i)
        if (o.checked(i)) out.push_back(i);
    return out;
}

Uvoz& uvoz() {
    // Made on the first call, not at program load, and then shared by every caller.
    static Uvoz u;
    return u;
}

QString porukaGfiNePostoji() {
    return QStringLiteral("File GFI ne postoji");
}
QString porukaFileNePostoji() {
    return QStringLiteral("File ne postoji");
}
QString porukaPdbNePostoji() {
    return QStringLiteral("File PDB ne postoji");
}

}  // namespace veltrano
