/*
 * Holds the rules of the JOPPD report: it builds page A, page B and the payee list as named
 * controls, links them with change handlers, and moves data between page B's fields and the lines
 * of its table. A line goes from the fields into the table, from there into page A's totals and
 * counts, and its payee into a list kept on disk. Controls are reached by name through one
 * registry, so they have to be built before handlers are attached. The totals are cached and
 * dropped when the table changes, except where a line's update adjusts them itself.
 */
#include "forms/payroll/joppd/joppd_2015.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

#include "common/datumi.h"
#include "common/identifikatori.h"
#include "common/nalazi.h"
#include "common/paths.h"
#include "common/zupanije.h"
#include "forms/payroll/joppd/joppd_alati.h"
#include "forms/payroll/joppd/joppd_prilozi.h"
#include "forms/payroll/joppd/joppd_zbroj.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_datoteka.h"
#include "platform/grid/grid_match.h"

namespace veltrano::joppd {

namespace {

QString ime(const char* s) {
    return QString::fromLatin1(s);
}
// Builds a numbered control name: "jpd_1_" and 33 give "jpd_1_33". The number is not padded, so
// "j_1_7" and not "j_1_07" is the name to look up.
QString polje(const char* prefiks, int broj) {
    return QString::fromLatin1(prefiks) + QString::number(broj);
}

// Page A's amount fields; every other field of page A is an edit.
bool iznosA(int broj) {
    // Decides which kind of control izgradi makes for a number from 33 to 86. A number added here
    // must not also stand in kPoljaA, or the same name would be registered twice.
    return (broj >= 33 && broj <= 64) || (broj >= 76 && broj <= 83) || broj == 86;
}
// Page A's edits by number. 19 to 32 and 84 are neither here nor in iznosA, so the loops in
// izgradi make no field for them.
const int kPoljaA[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                       16, 17, 18, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 85};
// The part of kPoljaA that takes digits only. A number that is missing from kPoljaA would have no
// effect here.
const int kZnamenkeA[] = {2, 3, 7, 8, 13, 14, 85};
// The payer's fields, open only for submitter codes 6 to 10.
const char* const kObveznik[] = {"jpd_1_9",  "jpd_1_74", "jpd_1_75", "jpd_1_10",
                                 "jpd_1_11", "jpd_1_12", "jpd_1_17", "jpd_1_18"};
// The coded page-B fields whose default is "0".
const int kZadanoB[] = {7, 8, 9, 10, 11, 33, 35};

bool znamenkaB(int broj) {
    // Of page B's edits this leaves 4, 12, 13 and 14 open to other text: the name, the hours and
    // the two dates of the period.
    return (broj >= 1 && broj <= 3) || (broj >= 5 && broj <= 11) || broj == 33 || broj == 35;
}

// An amount cell; an empty or unreadable cell counts as 0.
long double iznosCelije(const QString& tekst) {
    if (tekst.trimmed().isEmpty()) return 0;
    try {
        return IznosUBroj(tekst);
    } catch (const Error&) {
        return 0;
    }
}

}  // namespace

// Lists the fields whose values are worked out: the two counts, page A's amounts 33 to 64 and 77
// to 82, and four amounts of page B.
QStringList Joppd2015::racunataPolja() {
    QStringList l{ime("jpd_1_13"), ime("jpd_1_14")};
    // VI.4.3, IX. and X.2 are typed.
    for (int b = 33; b <= 86; ++b)
        if (iznosA(b) && b != 76 && b != 83 && b != 86) l << polje("jpd_1_", b);
    for (int b : {26, 28, 30, 36}) l << poljeB(b);
    return l;
}

// The one test of whether a page B field is an AmountControl or an EditControl. izgradi creates
// the control by it, and the line and field methods pick the control type by it, so they have to
// keep using the same answer.
bool Joppd2015::iznosB(int broj) {
    return (broj >= 15 && broj <= 32) || broj == 34 || broj == 36 || broj == 37;
}

QString Joppd2015::poljeB(int broj) {
    return polje("j_1_", broj);
}

// The position of a heading is its table column and also the number in the field's name, which
// differs from the number printed in the heading: "11. Iznos primitka" stands at position 15 and
// belongs to j_1_15. Inserting or dropping an entry would shift the headings after it against
// their data.
QStringList Joppd2015::zaglavljaB() {
    return {
        QStringLiteral("1. Redni broj"),
        QStringLiteral("2. Šifra općine / grada prebivališta / boravišta"),
        QStringLiteral("3. Šifra općine / grada rada"),
        QStringLiteral("4. OIB stjecatelja / osiguranika"),
        QStringLiteral("5. Ime i prezime stjecatelja / osiguranika"),
        QStringLiteral("6.1. Oznaka stjecatelja / osiguranika"),
        QStringLiteral("6.2. Oznaka primitka / obveze doprinosa"),
        QStringLiteral("7.1. Obveza dodatnog doprinosa za MO za staž s povećanim trajanjem"),
        QStringLiteral("7.2. Obveza posebnog doprinosa za poticanje zapošljavanja osoba s "
                       "invaliditetom"),
        QStringLiteral("8. Oznaka prvog / zadnjeg mjeseca u osiguranju po istoj osnovi"),
        QStringLiteral("9. Oznaka punog / nepunog radnog vremena ili rada s polovicom radnog "
                       "vremena"),
        QStringLiteral("10. Ukupni sati rada prema kojima se radi obračun"),
        QStringLiteral("10.0 Ukupni neodređeni sati rada (10.- određeni sati rada) "),
        QStringLiteral("10.1. Razdoblje obračuna od"),
        QStringLiteral("10.2. Razdoblje obračuna do"),
        QStringLiteral("11. Iznos primitka (oporezivi)"),
        QStringLiteral("12. Osnovica za obračun doprinosa"),
        QStringLiteral("12.1. Doprinos za mirovinsko osiguranje"),
        QStringLiteral("12.2. Doprinos za mirovinsko osiguranje - II STUP"),
        QStringLiteral("12.3. Doprinos za zdravstveno osiguranje"),
        QStringLiteral("12.4. Doprinos za zaštitu zdravlja na radu"),
        QStringLiteral("12.5. Doprinos za zapošljavanje"),
        QStringLiteral("12.6. Dodatni doprinos za mirovinsko osig. za staž osiguranja koji se "
                       "računa s povećanim trajanjem"),
        QStringLiteral("12.7. Dodatni doprinos za mirovinsko osiguranje za staž osiguranja koji "
                       "se računa s povećanim trajanjem - II STUP"),
        QStringLiteral("12.8. Poseban doprinos za korištenje zdravstvene zaštite u inozemstvu"),
        QStringLiteral("12.9. Poseban doprinos za zapošljavanje osoba s invaliditetom"),
        QStringLiteral("13.1. Izdatak"),
        QStringLiteral("13.2. Izdatak - uplaćeni doprinos za mirovinsko osiguranje"),
        QStringLiteral("13.3. Dohodak"),
        QStringLiteral("13.4. Osobni odbitak"),
        QStringLiteral("13.5. Porezna osnovica"),
        QStringLiteral("14.1. Iznos obračunanog poreza na dohodak"),
        QStringLiteral("14.2. Iznos obračunanog prireza porezu na dohodak"),
        QStringLiteral("15.1. Oznaka neoporezivog primitka"),
        QStringLiteral("15.2. Iznos neoporezivog primitka"),
        QStringLiteral("16.1. Oznaka načina isplate"),
        QStringLiteral("16.2. Iznos za isplatu"),
        QStringLiteral("17. Obračunani primitak od nesam. rada (plaća)"),
        QString(),
    };
}

// Kind n has to stand at position n - 1, because the handlers of jpd_1_3 and jpd_1_3_cb convert
// between the kind and the combo's index by adding or taking one.
QStringList Joppd2015::vrsteIzvjesca() {
    return {
        QStringLiteral("1 - oznaka 1 kada se podnosi prvo redovno (izvorno) izvješće"),
        QStringLiteral("2 - oznaka 2 kada se podnosi ispravak već podnesenog izvješća koje je "
                       "zaprimljeno u Poreznoj upravi pod oznakom 1"),
        QStringLiteral("3 - oznaka 3 kada se dopunjuju podaci iskazani na izvješću pod oznakom 1"),
        QStringLiteral("4 - oznaka 4 kada se iskazuju podaci pod IX. i X. stranice A"),
        QStringLiteral(
            "5 - oznaka 5 kada poslovna banka podnosi izvješće o obračunanom i uplaćenom predujmu "
            "poreza na dohodak i prireza porezu na dohodak po osnovi dohotka od kamata, odnosno "
            "kada društva za upravljanje i/ili osobe koje temeljem ugovornog odnosa upravljaju "
            "financijskom imovinom poreznog obveznika i/ili subjekti za zajedničko upravljanje "
            "i/ili upravitelji portfelja podnose izvješće o obračunanom i uplaćenom predujmu "
            "poreza na dohodak i prireza porezu na dohodak po osnovi dividendi ili udjela u "
            "dobiti, odnosno kamata ako su od poreznog obveznika preuzeli tu obvezu"),
        QStringLiteral("6 - oznaka 6 kada se podnosi ispravak već podnesenog izvješća pod "
                       "oznakom 5 koje je zaprimljeno u Poreznoj upravi"),
        QStringLiteral("7 - oznaka 7 kada se dopunjuju podaci iskazani na izvješću pod oznakom 5"),
        QStringLiteral("8 - oznaka 8 kada fizička osoba podnosi izvješće o obračunanom i "
                       "uplaćenom predujmu poreza na dohodak i prireza porezu na dohodak po "
                       "osnovi dohotka ostvarenog izravno iz inozemstva ili u inozemstvu i od "
                       "organizacije iz članka 25. stavka 4. Zakona"),
        QStringLiteral("9 - oznaka 9 kada se podnosi ispravak već podnesenog izvješća pod "
                       "oznakom 8 koje je zaprimljeno u Poreznoj upravi"),
        QStringLiteral(
            "10 - oznaka 10 kada se dopunjuju podaci iskazani na izvješću pod oznakom 8"),
        QStringLiteral("11 - oznaka 11 kada fizička osoba i/ili financijski posrednik u ime i za "
                       "račun poreznog obveznika podnosi izvješće o dohotku ostvarenom po osnovi "
                       "kapitalnih dobitaka"),
        QStringLiteral("12 - oznaka 12 kada se podnosi ispravak već podnesenog izvješća pod "
                       "oznakom 11 koje je zaprimljeno u Poreznoj upravi i/ili"),
        QStringLiteral(
            "13 - oznaka 13 kada se dopunjuju podaci iskazani na izvješću pod oznakom 11"),
    };
}

// Choices for the combos beside fields 7 to 10; another number gives an empty list. Each text has
// to begin with its one-digit code, since the combo's handler writes just the first character into
// the field.
QStringList Joppd2015::sifreB(int broj) {
    switch (broj) {
        case 7: {
            QStringList s{QStringLiteral(
                "0 - ukoliko podnos. po osnovi ispl. primitka/obračunane naknade ili osnovice za "
                "obračun dopr. nema obvezu obračuna dodatnog dopr. za mirov. osigur. za staž "
                "osigur. s povećanim trajanjem")};
            const QString jedan = QStringLiteral(
                "%1 - ukoliko podnos. po osnovi ispl. primitka/osnovice za obračun dopr. ima "
                "obvezu "
                "obrač. dodatnog dopr. za mirov. osigur. za staž osigur. s povećanim trajanjem "
                "kada "
                "se 12 mj. računa kao %2 mj.");
            const int mjeseci[] = {14, 15, 16, 18};
            // Code and months run in step: i = 0 gives code 1 with 14 months and i = 3 gives code
            // 4 with 18. The first arg fills %1 and the second %2.
            for (int i = 0; i < 4; ++i) s << jedan.arg(i + 1).arg(mjeseci[i]);
            return s;
        }
        case 8:
            return {
                QStringLiteral(
                    "0 - ukoliko podnositelj nije obveznik posebnog doprinosa za poticanje "
                    "zapošljavanja osoba s invaliditetom"),
                QStringLiteral(
                    "1 - ukoliko je podnositelj obveznik posebnog doprinosa za poticanje "
                    "zapošljavanja osoba s invaliditetom, po stopi od 0,1%"),
                QStringLiteral(
                    "2 - ukoliko je podnositelj obveznik posebnog doprinosa za poticanje "
                    "zapošljavanja osoba s invaliditetom, po stopi od 0,2%"),
            };
        case 9:
            return {
                QStringLiteral(
                    "0 - ukoliko po osnovi isplaćenog primitka/obračunane naknade ili "
                    "osnovice za obračun doprinosa ne postoji obveza prethodnog obveznog "
                    "osiguranja ili utvrđivanja prava po toj osnovi"),
                QStringLiteral(
                    "1 - ukoliko je to prvi mjesec obveznog osiguranja/korištenja prava po "
                    "osnovi za koju je izvršen obračun"),
                QStringLiteral(
                    "2 - ukoliko je to zadnji mjesec obveznog osiguranja/korištenja prava "
                    "po osnovi za koju je izvršen obračun"),
                QStringLiteral(
                    "3 - ukoliko su to ostali mjeseci unutar obveznog osiguranja/korištenja "
                    "prava po osnovi za koju je izvršen obračun"),
                QStringLiteral(
                    "4 - ukoliko obvezno osiguranje/korištenje prava po osnovi za koju je "
                    "izvršen obračun počinje i završava unutar jednog (izvještajnog) "
                    "mjeseca"),
                QStringLiteral("5 – ukoliko je obveza doprinosa nastala nakon prestanka obveznog "
                               "osiguranja i ne odnosi se na određeni mjesec proveden u tom "
                               "osiguranju"),
            };
        case 10:
            return {
                QStringLiteral("0 - ukoliko ne postoji radno vrijeme"),
                QStringLiteral("1 - ukoliko je osiguranik prijavljen na puno radno vrijeme"),
                QStringLiteral("2 - ukoliko je osiguranik prijavljen na nepuno radno vrijeme"),
                QStringLiteral("3 - za osobe koje rade s polovicom punog radnog vremena radi njege "
                               "djeteta s teškoćama u razvoju"),
            };
        default:
            return {};
    }
}

// The tree in display order, built once at the first call. Level 0 is a page and the level 1 nodes
// after it are its tabs, in tab order; the letter names the page. Both directions of navigation
// compute with these positions, so a node added or moved here has to match the page controls.
const std::vector<Joppd2015::Cvor>& Joppd2015::stablo() {
    static const std::vector<Cvor> cvorovi = [] {
        auto c = [](const char* t, const char* s, const char* o, int r) {
            return Cvor{QString::fromUtf8(t), QString::fromUtf8(s), QString::fromUtf8(o), r};
        };
        return std::vector<Cvor>{
            c("Str. A", "A", "Stranica A, unos", 0),
            c("I.-IV.", "A", "OZNAKA / VRSTA / PODNOSITELJ / OBVEZNIK / BROJ OSOBA / BROJ REDAKA",
              1),
            c("V.", "A",
              "PODACI O UKUPNOM IZNOSU OBRACUNANOG PREDUJMA POREZA NA DOHODAK I PRIREZA POREZU "
              "NA DOHODAK",
              1),
            c("VI.1.", "A",
              "DOPRINOS ZA MIROVINSKO OSIGURANJE NA TEMELJU GENERACIJSKE SOLIDARNOSTI", 1),
            c("VI.2.", "A",
              "DOPRINOS ZA MIROVINSKO OSIGURANJE NA TEMELJU INDIVIDUALNE KAPITALIZIRANE ŠTEDNJE",
              1),
            c("VI.3.", "A", "DOPRINOS ZA ZDRAVSTVENO OSIGURANJE", 1),
            c("VI.4.-VIII.", "A",
              "DOPRINOS ZA ZAPOŠLJAVANJE / ISPLAĆENI NEOPOREZIVI PRIMICI / NAPLAĆENA KAMATA", 1),
            c("Ostalo", "A", "Ostali podaci", 1),
            c("Str. B - unos", "B", "Stranica B, unos", 0),
            c("I.-IV.", "B", "OIB podnositelja/Oznaka iz./Vrsta iz./Redni br. str.", 1),
            c("1.-10.", "B", "Šifre/OIB/Ime/Oznake/Sati rada/Iznos primitka", 1),
            c("11.-13.5.", "B", "Doprinosi/Izdaci/Dohodak/Odbitak/Porezna osnovica", 1),
            c("14.1.-17.", "B",
              "Iznos poreza/Neoporezivi primitak/Oznaka i iznos isplate/Primitak od nesam. rada "
              "(plaća)",
              1),
            c("Postavke", "B", "Postavke/Stope", 1),
            c("Lista primatelja", "B", "", 1),
            c("Str. B - tablica", "C", "Stranica B, tablica. Pregled podataka. Brisanje redova.",
              0),
            c("Literatura", "D", "Upute/Linkovi", 0),
            c("Upute", "E", "Upute o radu programa", 0),
            c("Primjeri", "F", "Primjeri", 0),
            c("Obrasci", "Obrasci", "Obrasci", 0),
        };
    }();
    return cvorovi;
}

// Selects a node and brings up its page and tab. An index outside the tree is ignored.
// stranicaPrikazana does the reverse, from a page the user turned to back to the node.
void Joppd2015::fc_joppd_1Change(int cvor) {
    const auto& s = stablo();
    if (cvor < 0 || cvor >= static_cast<int>(s.size())) return;
    const Cvor& c = s[static_cast<size_t>(cvor)];
    odabraniCvor_ = cvor;
    // The page controls set below do not choose a node of their own.
    const QScopedValueRollback biranje(biranjeCvora_, true);
    // The tree runs this handler again for its new node, which ends here.
    kontrole_.get<TreeControl>(ime("fc_joppd_1")).setSelected(cvor);
    // This node has no page of its own: it becomes the selected node, while the page shown and
    // prikaz_ stay as they were.
    if (c.slovo == QStringLiteral("Obrasci")) return;
    const int stranica = QStringLiteral("ABCDEF").indexOf(c.slovo);
    if (c.razina == 0) {
        // Only pages 0 and 1 have inner tabs, so their roots show tab 0 and the other pages carry
        // -1 for "no tab".
        prikaz_ = {stranica, stranica <= 1 ? 0 : -1};
    } else {
        // A child's place among its siblings is the tab it shows.
        int tab = 0;
        // Counts the level 1 nodes directly before this one. For node 11 these are 10 and 9, so it
        // shows tab 2 of page 1; the root at 8 stops the count.
        for (int i = cvor - 1; i >= 0 && s[static_cast<size_t>(i)].razina == 1; --i) ++tab;
        prikaz_ = {stranica, tab};
    }
    // The outer page is set first, then the inner tabs of that page. prikaz_ already holds the
    // target, so it agrees with what the controls will show.
    kontrole_.get<PageControl>(ime("pc_joppd_1_0")).setActivePage(prikaz_.stranica);
    if (prikaz_.stranica == 0)
        kontrole_.get<PageControl>(ime("pc_joppd_1_a")).setActivePage(prikaz_.tab);
    if (prikaz_.stranica == 1)
        kontrole_.get<PageControl>(ime("pc_joppd_1_b")).setActivePage(prikaz_.tab);
}

void Joppd2015::stranicaPrikazana() {
    // Page changes made by fc_joppd_1Change itself end here. Without this the half-finished
    // switch, with the outer page set and the tab not yet, could select a different node.
    if (biranjeCvora_) return;
    const int stranica = kontrole_.get<PageControl>(ime("pc_joppd_1_0")).activePage();
    const int tab = stranica == 0   ? kontrole_.get<PageControl>(ime("pc_joppd_1_a")).activePage()
                    : stranica == 1 ? kontrole_.get<PageControl>(ime("pc_joppd_1_b")).activePage()
                                    : -1;
    // Nothing to do if this page and tab are already recorded. It also keeps a selected root
    // selected: the root of page A and its first child both show tab 0, and the search below would
    // move to the child.
    if (stranica < 0 || prikaz_ == Prikaz{stranica, tab}) return;
    const QString slovo = QStringLiteral("ABCDEF").mid(stranica, 1);
    const auto& s = stablo();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].razina != 0 || s[i].slovo != slovo) continue;
        // A root is followed by its children in tab order, so tab t is t + 1 places after it. Page
        // B's root is at 8, and its tab 2 gives node 11. With tab -1 the sum is 0 places, the root
        // itself.
        const size_t cvor = i + static_cast<size_t>(std::max(tab + 1, 0));
        if (cvor < s.size()) fc_joppd_1Change(static_cast<int>(cvor));
        return;
    }
}

// Lets Up and Down walk out of a section: from a listed first field to the node before, from a
// listed last field to the node after. True means the key was used; false means that nothing was
// done, also at either end of the tree.
bool Joppd2015::tipka(const QString& polje, Tipka t) {
    static const QStringList prva{QStringLiteral("j_1_1"),    QStringLiteral("j_1_15"),
                                  QStringLiteral("j_1_31"),   QStringLiteral("jpd_1_33"),
                                  QStringLiteral("jpd_1_40"), QStringLiteral("jpd_1_46"),
                                  QStringLiteral("jpd_1_51"), QStringLiteral("jpd_1_61")};
    static const QStringList zadnja{QStringLiteral("j_1_14"),    QStringLiteral("j_1_30"),
                                    QStringLiteral("j_1_B_III"), QStringLiteral("jpd_1_14"),
                                    QStringLiteral("jpd_1_39"),  QStringLiteral("jpd_1_45"),
                                    QStringLiteral("jpd_1_50"),  QStringLiteral("jpd_1_60")};
    const int n = static_cast<int>(stablo().size());
    if (t == Tipka::Gore && prva.contains(polje, Qt::CaseInsensitive) && odabraniCvor_ > 0) {
        fc_joppd_1Change(odabraniCvor_ - 1);
        return true;
    }
    if (t == Tipka::Dolje && zadnja.contains(polje, Qt::CaseInsensitive) && odabraniCvor_ + 1 < n) {
        fc_joppd_1Change(odabraniCvor_ + 1);
        return true;
    }
    return false;
}

// Maps annex pages 0 to 4 to the field that takes the chosen code. Any other page gives an empty
// name, which prilogOdabran takes as "no field".
QString Joppd2015::poljePriloga(int stranica) {
    const char* const polja[] = {"jpd_1_8", "j_1_5", "j_1_6", "j_1_33", "j_1_35"};
    return stranica >= 0 && stranica < 5 ? ime(polja[stranica]) : QString();
}

void Joppd2015::prilogOdabran(int stranica, const QString& oznaka) {
    const QString p = poljePriloga(stranica);
    // Codes of the first two annexes lose their surrounding blanks; those of the other three are
    // written as they come.
    if (!p.isEmpty()) upisi(p, stranica <= 1 ? oznaka.trimmed() : oznaka);
}

QStringList Joppd2015::zupanije() {
    return QStringList{QStringLiteral("Odaberite županiju:")} + ZupanijeSaSifrom();
}

// Works on controls registered elsewhere; the registry is held by reference and has to outlive
// this object. The calls in the body depend on their order: izgradi makes the controls that the
// later steps look up by name, and oznakeSamoBrojevi comes last because it goes through the
// controls registered so far.
Joppd2015::Joppd2015(ControlRegistry& kontrole, QString mapaPostavki, QString mapaIznad)
    : mapaPostavki_(std::move(mapaPostavki)),
      mapaIznad_(std::move(mapaIznad)),
      kontrole_(kontrole) {
    izgradi();
    poveziPravila();
    poveziDijelove();
    pratiTablicuB();
    oznakeSamoBrojevi();
}

// The same set-up with a registry of its own. kontrole_ is bound to *vlastite_, and members are
// initialised in the order of their declaration, so vlastite_ has to be declared before kontrole_
// in the class.
Joppd2015::Joppd2015(QString mapaPostavki, QString mapaIznad)
    : mapaPostavki_(std::move(mapaPostavki)),
      mapaIznad_(std::move(mapaIznad)),
      vlastite_(std::make_unique<ControlRegistry>()),
      kontrole_(*vlastite_) {
    izgradi();
    poveziPravila();
    poveziDijelove();
    pratiTablicuB();
    oznakeSamoBrojevi();
}

Joppd2015::~Joppd2015() = default;

void Joppd2015::oznakeSamoBrojevi() {
    // A digit field refuses any other typed character, naming it.
    for (const auto& c : kontrole_.controls())
        if (auto* e = qobject_cast<EditControl*>(c.get()); e && e->numbersOnly())
            e->setRefusalMessage(QStringLiteral("Oznaka nije broj: %1"));
}

// Drops the cached totals and person count when page B's table changes, so that the next
// StranicaAZbroji works from the current lines. A change made under svojaPromjenaB_ is left out,
// as bt_j_1_azurirajClick then corrects the cached values itself.
void Joppd2015::pratiTablicuB() {
    const auto promijenjena = [this] {
        if (svojaPromjenaB_) return;
        zbrojA_.reset();
        osobeA_.reset();
    };
    connect(&tablicaB(), &Grid::layoutChanged, this, promijenjena);
    connect(&tablicaB(), &Grid::cellChanged, this, promijenjena);
}

void Joppd2015::poveziDijelove() {
    kontrolaB_ = std::make_unique<MatematickaKontrola>(*this, zajednickiNalazi());
    formalna_ = std::make_unique<FormalnaKontrola>(*this, zajednickiNalazi());
    poveziStope();
    alati_ = std::make_unique<AlatiJoppd>(*this);
    // An example opens like a report; an import refills the client combos.
    alati_->postaviOtvoriPrimjer([this](const QString& put) { return otvoriDokument(put); });
    postaviOsvjeziKlijente([this] { alati_->KlijentiPuni(); });
}

// Makes the controls and their starting state. Handlers are attached only afterwards in
// poveziPravila, so the starting texts set here do not run the rules written there.
void Joppd2015::izgradi() {
    const ControlColor racunato = bojaRacunatih();
    for (int b : kPoljaA) {
        auto& e = kontrole_.add<EditControl>(polje("jpd_1_", b));
        if (std::find(std::begin(kZnamenkeA), std::end(kZnamenkeA), b) != std::end(kZnamenkeA))
            e.setNumbersOnly(true);
    }
    for (int b = 33; b <= 86; ++b)
        if (iznosA(b)) kontrole_.add<AmountControl>(polje("jpd_1_", b)).setDisabledTint(racunato);
    kontrole_.add<EditControl>(ime("jpd_1_65_datum")).setEnabled(false);
    // Not typed by the user: mark fills jpd_1_1 and jpd_1_2 from the date picker, and jpd_1_66 is
    // joined from jpd_1_67 and jpd_1_68.
    for (const char* n : {"jpd_1_1", "jpd_1_2", "jpd_1_66", "jpd_1_65"})
        kontrole_.get<EditControl>(ime(n)).setEnabled(false);
    for (const char* n : {"jpd_1_13", "jpd_1_14"}) {
        auto& e = kontrole_.get<EditControl>(ime(n));
        e.setDisabledTint(racunato);
        e.setText(QStringLiteral("0"));
    }
    kontrole_.get<EditControl>(ime("jpd_1_3")).setMaxLength(1);
    kontrole_.get<EditControl>(ime("jpd_1_8")).setMaxLength(2);
    kontrole_.get<EditControl>(ime("jpd_1_7")).setMaxLength(11);
    kontrole_.get<EditControl>(ime("jpd_1_85")).setText(QStringLiteral("0"));
    for (const char* n : {"jpd_1_69", "jpd_1_70", "jpd_1_71"})
        kontrole_.get<EditControl>(ime(n)).setVisible(false);
    // The tint shows while these fields are closed; pravilaPodnositelja opens and closes them by
    // the submitter code.
    for (const char* n : kObveznik) kontrole_.get<EditControl>(ime(n)).setDisabledTint(racunato);
    kontrole_.add<DateControl>(ime("jpd_1_1_dt"));
    kontrole_.add<DateControl>(ime("de_pdvs_jpd_1_65_datum"));
    auto& vrijeme = kontrole_.add<DateControl>(ime("jpd_1_65_vrijeme"));
    vrijeme.setShowsTime(true);
    auto& vrste = kontrole_.add<ComboControl>(ime("jpd_1_3_cb"));
    vrste.setItems(vrsteIzvjesca());
    auto& opis = kontrole_.add<EditControl>(ime("jpd_1_8_opis"));
    opis.setEnabled(false);
    opis.setDisabledTint(racunato);

    for (const char* n : {"j_1_B_I", "j_1_B_II", "j_1_B_III", "j_1_B_IV"}) {
        auto& e = kontrole_.add<EditControl>(ime(n));
        // The first three header fields take digits only. The fourth is free text and is hidden
        // just below.
        e.setNumbersOnly(QLatin1StringView(n) != QLatin1StringView("j_1_B_IV"));
    }
    kontrole_.get<EditControl>(ime("j_1_B_IV")).setVisible(false);
    // Fields 1 to 37 match the table's columns of the same number. The line methods loop over the
    // same range and expect each of these controls to exist.
    for (int b = 1; b <= 37; ++b) {
        if (iznosB(b)) {
            kontrole_.add<AmountControl>(poljeB(b));
            continue;
        }
        auto& e = kontrole_.add<EditControl>(poljeB(b));
        e.setNumbersOnly(znamenkaB(b));
    }
    kontrole_.get<EditControl>(poljeB(4)).setMaxLength(100);
    for (int b = 7; b <= 10; ++b)
        kontrole_.add<ComboControl>(polje("cb_j_1_", b)).setItems(sifreB(b));
    for (const char* n : {"cb_tz_zupa", "cb_zupa2"}) {
        auto& z = kontrole_.add<ComboControl>(ime(n));
        z.setItems(zupanije());
        // Entry 0 is the prompt and not a county; zupanijaOdabrana treats it as no choice.
        z.setItemIndex(0);
    }
    kontrole_.add<ComboControl>(ime("cb_tz_grad"));
    kontrole_.add<ComboControl>(ime("cb_grad2"));
    kontrole_.add<DateControl>(ime("dt_j_1_13"));
    kontrole_.add<DateControl>(ime("dt_j_1_14"));

    auto& b = kontrole_.add<GridControl>(ime("sg_j_1"));
    b.grid().setColCount(kStupciB);
    b.grid().setFixedRows(1);
    // No fixed columns, so the line number in column 0 is an ordinary cell that the code writes
    // and renumbers itself.
    b.grid().setFixedCols(0);
    auto& l = kontrole_.add<GridControl>(ime("sg_str_B"));
    l.grid().setColCount(kStupciListe);
    l.grid().setRowCount(1);
    l.grid().setFixedRows(0);
    l.grid().setFixedCols(0);
    // In the payee list only columns 3 and 4, the OIB and the name, can be edited in place.
    l.setCanEdit([](int col, int) { return col == 3 || col == 4; });
    auto& cb = kontrole_.add<ComboControl>(ime("cb_sg_str_B"));
    cb.setEditable(true);
    kontrole_.add<ComboControl>(ime("cb_B_primatelji")).setEditable(true);
    auto& auto_ = kontrole_.add<CheckBoxControl>(ime("cb_automatika"));
    // On from the start. RedakBUcitaj asks this box whether to run gumb13_2PremaGrupi after
    // showing a line.
    auto_.setChecked(true);
    kontrole_.add<CheckBoxControl>(ime("cb_hint"));
    // Needs sg_j_1 with its column count set, so it stands after the grids are made.
    TablicaBPocetak();
    izgradiRaspored();
    izgradiUvoz();
}

// Attaches the rules that make one field follow another. The handlers take their controls from the
// registry by name each time they run, so a renamed control has to be renamed here as well.
void Joppd2015::poveziPravila() {
    poveziAutomatiku();
    auto& k = kontrole_;
    k.get<DateControl>(ime("jpd_1_1_dt")).setOnChange([this] { mark(); });
    // Page B's header repeats the report's mark, so a change on page A is carried over at once.
    k.get<EditControl>(ime("jpd_1_2")).setOnChange([this] {
        upisi(ime("j_1_B_II"), tekst(ime("jpd_1_2")));
    });
    k.get<EditControl>(ime("jpd_1_3")).setOnChange([this] {
        zapisB_.vrstaIzvjesca = tekst(ime("jpd_1_3"));
        upisi(ime("j_1_B_III"), tekst(ime("jpd_1_3")));
        // The combo beside the kind shows its description; a kind it lacks shows none.
        bool ok = false;
        const int vrsta = tekst(ime("jpd_1_3")).toInt(&ok);
        // Kind 3 selects entry 2. Text that is not a number gives -1, which is no entry.
        kontrole_.get<ComboControl>(ime("jpd_1_3_cb")).setItemIndex(ok ? vrsta - 1 : -1);
    });
    // The combo writes its index plus one, so kinds 10 to 13 get both digits.
    k.get<ComboControl>(ime("jpd_1_3_cb")).setOnChange([this] {
        const int i = kontrole_.get<ComboControl>(ime("jpd_1_3_cb")).itemIndex();
        if (i >= 0) upisi(ime("jpd_1_3"), QString::number(i + 1));
    });
    k.get<EditControl>(ime("jpd_1_8")).setOnChange([this] {
        zapisB_.oznakaPodnositelja = tekst(ime("jpd_1_8"));
        opisPodnositelja();
        pravilaPodnositelja();
    });
    // Either OIB may be the one page B shows; OibStraniceB picks between them by the submitter
    // code, so both fields call it.
    k.get<EditControl>(ime("jpd_1_7")).setOnChange([this] { OibStraniceB(); });
    k.get<EditControl>(ime("jpd_1_12")).setOnChange([this] { OibStraniceB(); });
    // Checked on leaving the field, because an OIB that is still being typed would fail at each
    // digit. The message does not hold the user back or change the text.
    k.get<EditControl>(ime("jpd_1_7")).setOnExit([this] {
        if (!OibIspravan(tekst(ime("jpd_1_7")))) poruka(QStringLiteral("OIB nije dobar!"));
    });
    k.get<EditControl>(poljeB(3)).setOnExit([this] {
        if (!OibIspravan(tekst(poljeB(3))))
            poruka(QStringLiteral("OIB stjecatelja je formalno neispravan."));
    });
    // A text in jpd_1_4 and the pair jpd_1_72 and jpd_1_73 exclude each other, so typing here
    // empties the pair. Emptying jpd_1_4 clears nothing. jpd_1_9 below treats jpd_1_74 and
    // jpd_1_75 the same way.
    k.get<EditControl>(ime("jpd_1_4")).setOnChange([this] {
        if (!tekst(ime("jpd_1_4")).isEmpty()) {
            upisi(ime("jpd_1_72"), {});
            upisi(ime("jpd_1_73"), {});
        }
    });
    k.get<EditControl>(ime("jpd_1_9")).setOnChange([this] {
        if (!tekst(ime("jpd_1_9")).isEmpty()) {
            upisi(ime("jpd_1_74"), {});
            upisi(ime("jpd_1_75"), {});
        }
    });
    // Field 33 is the sum of 34 and 35: 100.00 and 12.50 give 112.50. Both parts share this
    // handler, so the sum is formed from the two current values whichever of them changed.
    auto v1 = [this] {
        auto& a = kontrole_;
        a.get<AmountControl>(ime("jpd_1_33"))
            .setValue(a.get<AmountControl>(ime("jpd_1_34")).value() +
                      a.get<AmountControl>(ime("jpd_1_35")).value());
    };
    k.get<AmountControl>(ime("jpd_1_34")).setOnChange(v1);
    k.get<AmountControl>(ime("jpd_1_35")).setOnChange(v1);
    auto ime66 = [this] {
        upisi(ime("jpd_1_66"), tekst(ime("jpd_1_67")) + u' ' + tekst(ime("jpd_1_68")));
    };
    k.get<EditControl>(ime("jpd_1_67")).setOnChange(ime66);
    k.get<EditControl>(ime("jpd_1_68")).setOnChange(ime66);
    k.get<DateControl>(ime("de_pdvs_jpd_1_65_datum")).setOnChange([this] {
        de_pdvs_jpd_1_65_datumAcceptDate();
    });
    k.get<DateControl>(ime("jpd_1_65_vrijeme")).setOnChange([this] { jpd_1_65_vrijemeChange(); });
    k.get<DateControl>(ime("dt_j_1_13")).setOnChange([this] {
        const QDate d = kontrole_.get<DateControl>(ime("dt_j_1_13")).date();
        upisi(poljeB(13), d.toString(QStringLiteral("dd.MM.yyyy")));
        // A new start date also moves the end date to the same day, so a longer period needs its
        // end chosen after its start.
        kontrole_.get<DateControl>(ime("dt_j_1_14")).setDate(d);
    });
    k.get<DateControl>(ime("dt_j_1_14")).setOnChange([this] {
        upisi(poljeB(14), kontrole_.get<DateControl>(ime("dt_j_1_14"))
                              .date()
                              .toString(QStringLiteral("dd.MM.yyyy")));
    });
    k.get<ComboControl>(ime("cb_sg_str_B")).setOnChange([this] { cb_sg_str_BChange(); });
    // A chosen code writes its first character into the field.
    for (int b = 7; b <= 10; ++b) {
        const QString cb = polje("cb_j_1_", b);
        // cb and b are captured by value, because the handler runs long after the loop and its
        // variables are gone.
        k.get<ComboControl>(cb).setOnChange([this, cb, b] {
            const QString t = kontrole_.get<ComboControl>(cb).text();
            if (!t.isEmpty()) upisi(poljeB(b), t.left(1));
        });
    }
    k.get<ComboControl>(ime("cb_tz_zupa")).setOnChange([this] {
        zupanijaOdabrana(ime("cb_tz_zupa"), ime("cb_tz_grad"));
    });
    k.get<ComboControl>(ime("cb_zupa2")).setOnChange([this] {
        zupanijaOdabrana(ime("cb_zupa2"), ime("cb_grad2"));
    });
    const std::pair<const char*, int> gradovi[] = {{"cb_tz_grad", 1}, {"cb_grad2", 2}};
    for (const auto& [n, b] : gradovi) {
        const QString cb = ime(n);
        const int broj = b;
        k.get<ComboControl>(cb).setOnChange([this, cb, broj] {
            const auto& c = kontrole_.get<ComboControl>(cb);
            // Index 0 is the prompt and -1 means no choice; neither may reach the code field.
            if (c.itemIndex() < 1) return;
            // The items are "name/code" as zupanijaOdabrana builds them. The part after the last
            // slash gets a leading zero: "Mjesto/123" writes "0123".
            upisi(poljeB(broj), u'0' + c.text().section(u'/', -1));
        });
    }
    auto& tablica = k.get<GridControl>(ime("sg_j_1"));
    tablica.setCellAlignment([](int col, int row) -> Qt::Alignment {
        if (row == 0) return Qt::AlignCenter;
        if (col == 4) return Qt::AlignLeft | Qt::AlignVCenter;
        // The line number and the amounts stand right, the name left and the rest in the middle.
        // The limit of 37 keeps the column after the last field out of the amount test.
        if (col == 0 || (col <= 37 && iznosB(col))) return Qt::AlignRight | Qt::AlignVCenter;
        return Qt::AlignCenter;
    });
}

// Starts a fresh report: the table is emptied, the payee list read from disk and the date fields
// set to the given day, or to today when that day is not valid.
void Joppd2015::FormCreate(const QDate& dan) {
    const QDate danas = dan.isValid() ? dan : Clock::today();
    TablicaBPocetak();
    // Has to precede datotekaListe, which builds the list's path from mapa_.
    mapa_ = MapaZaSpremanje();
    const QString put = datotekaListe();
    if (QFileInfo::exists(put)) {
        // A damaged list is kept beside itself before anything is written
        // over it.
        try {
            const auto izvjestaj = GridDatoteka::load(lista(), put);
            // Damaged lines do not stop the load: the file is copied aside, the user told, and
            // what was loaded stays in use. A load that throws goes to the handler below, which
            // moves the file away instead.
            if (izvjestaj.damaged()) {
                GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Copy);
                poruka(GridDatoteka::damagedLinesMessage(put, izvjestaj));
            }
        } catch (const Error& e) {
            // Back to one blank row, the form of an empty list that ListaPrimateljaDodaj
            // recognises and fills first.
            lista().setRowCount(1);
            for (int c = 0; c < lista().colCount(); ++c) lista().setCell(c, 0, {});
            GridDatoteka::keepDamaged(put, GridDatoteka::Keep::Move);
            poruka(e.message());
        }
        // Set again after the load, so that the list has its own number of columns whatever the
        // file held.
        lista().setColCount(kStupciListe);
        osvjeziListu();
    }
    // dt_j_1_13 comes before dt_j_1_14, since the handler of the first also sets the second.
    for (const char* n : {"de_pdvs_jpd_1_65_datum", "jpd_1_1_dt", "dt_j_1_13", "dt_j_1_14"})
        kontrole_.get<DateControl>(ime(n)).setDate(danas);
    lista().setColWidth(3, 100);
    lista().setColWidth(4, 100);
    stopePocetak();

    alati_->FormCreate();
}

void Joppd2015::FormActivate() {
    // The folder is worked out again each time, because the settings folder may have appeared or
    // gone since FormCreate.
    mapa_ = MapaZaSpremanje();
}

// Reads a field by name, whether amount or edit. Names of other kinds, such as combos and dates,
// do not belong here: the second branch asks the registry for an edit.
QString Joppd2015::tekst(const QString& ime) const {
    const Control& c = kontrole_.get(ime);
    if (c.kind() == ControlKind::Amount) return static_cast<const AmountControl&>(c).text();
    return static_cast<const EditControl&>(kontrole_.get(ime, ControlKind::Edit)).text();
}

// The counterpart of tekst. For an amount the text is parsed by iznosCelije, so empty or
// unreadable text becomes 0 and no Error comes out of it; an edit gets the text unchanged.
void Joppd2015::upisi(const QString& ime, const QString& tekst) {
    Control& c = kontrole_.get(ime);
    if (c.kind() == ControlKind::Amount)
        static_cast<AmountControl&>(c).setValue(iznosCelije(tekst));
    else
        kontrole_.get<EditControl>(ime).setText(tekst);
}

// A settings folder that exists wins. Otherwise it is LMR_JOPPD beneath the given upper folder, or
// beneath the one paths::MapaIznadPrograma names. The result ends in a slash, as datotekaListe
// just appends a file name. The folder is not created here; spremiListu does that when it saves.
QString Joppd2015::MapaZaSpremanje() const {
    if (!mapaPostavki_.isEmpty() && QFileInfo(mapaPostavki_).isDir())
        return QDir(mapaPostavki_).absolutePath() + u'/';
    const QString iznad = mapaIznad_.isEmpty() ? paths::MapaIznadPrograma() : mapaIznad_;
    return QDir(iznad).absoluteFilePath(QStringLiteral("LMR_JOPPD")) + u'/';
}

QString Joppd2015::datotekaListe() const {
    return mapa_ + QStringLiteral("sg_str_B.txt");
}

Grid& Joppd2015::tablicaB() {
    return kontrole_.get<GridControl>(ime("sg_j_1")).grid();
}
const Grid& Joppd2015::tablicaB() const {
    return kontrole_.get<GridControl>(ime("sg_j_1")).grid();
}
Grid& Joppd2015::lista() {
    return kontrole_.get<GridControl>(ime("sg_str_B")).grid();
}

void Joppd2015::mark() {
    const QDate d = kontrole_.get<DateControl>(ime("jpd_1_1_dt")).date();
    if (!d.isValid()) return;
    upisi(ime("jpd_1_1"), d.toString(QStringLiteral("dd.MM.yyyy")));
    // The mark is the two-digit year and the day of the year in three digits: 5 February 2015 is
    // day 36 and gives "15036". Without the padding, marks would differ in length.
    upisi(ime("jpd_1_2"), d.toString(QStringLiteral("yy")) +
                              QStringLiteral("%1").arg(DanUGodini(d), 3, 10, QLatin1Char('0')));
}

void Joppd2015::opisPodnositelja() {
    // The annex is read at the first call and kept. After a failed read an empty grid remains, so
    // the file is not tried again at each keystroke.
    if (!prilog1_) {
        prilog1_ = std::make_unique<Grid>();
        // Without its annex the box stays empty; the annex window says why.
        try {
            GridDatoteka::load(*prilog1_, paths::MapaPrograma() + QStringLiteral("VK/") +
                                              PriloziJoppd::datoteka(PriloziJoppd::kPodnositelj));
        } catch (const Error&) {
            prilog1_->setRowCount(0);
        }
    }
    bool ok = false;
    const int oznaka = tekst(ime("jpd_1_8")).trimmed().toInt(&ok);
    QString opis;
    // Row 0 is passed over, and the first row with the same code and a non-empty description ends
    // the search. Codes are compared as numbers, so "01" finds "1". Text that is not a number
    // skips the loop and empties the box.
    for (int r = 1; ok && r < prilog1_->rowCount() && opis.isEmpty(); ++r)
        if (prilog1_->cell(PriloziJoppd::kOznaka, r).trimmed().toInt() == oznaka)
            opis = prilog1_->cell(PriloziJoppd::kOpis, r);
    upisi(ime("jpd_1_8_opis"), opis);
}

void Joppd2015::pravilaPodnositelja() {
    const QString t = tekst(ime("jpd_1_8"));
    // While the code is empty, for instance as it is being retyped, the payer's fields keep their
    // content and state.
    if (t.isEmpty()) return;
    bool ok = false;
    const int oznaka = t.toInt(&ok);
    // Codes 6 to 10 open the payer's fields. Any other code, or text that is no number, empties
    // and closes them, so no payer's data stays behind in a closed field.
    const bool obveznik = ok && oznaka >= 6 && oznaka <= 10;
    for (const char* n : kObveznik) {
        auto& e = kontrole_.get<EditControl>(ime(n));
        if (!obveznik) e.setText({});
        e.setEnabled(obveznik);
    }
    // These combos may not be registered, hence find with a null test instead of get.
    for (const char* n : {"cb_baza_3", "cb_baza_4"})
        if (auto* c = kontrole_.find<ComboControl>(ime(n))) c->setEnabled(obveznik);
    // Comes after the fields are emptied, so that page B takes its OIB from their new state.
    OibStraniceB();
}

void Joppd2015::OibStraniceB() {
    bool ok = false;
    const int oznaka = tekst(ime("jpd_1_8")).toInt(&ok);
    if (!ok) return;
    // For codes 1 to 5 page B carries the OIB from jpd_1_7, for 6 to 10 the one from jpd_1_12. Any
    // other code leaves what page B already shows.
    if (oznaka >= 1 && oznaka <= 5)
        upisi(ime("j_1_B_I"), tekst(ime("jpd_1_7")));
    else if (oznaka >= 6 && oznaka <= 10)
        upisi(ime("j_1_B_I"), tekst(ime("jpd_1_12")));
}

void Joppd2015::zupanijaOdabrana(const QString& zupa, const QString& grad) {
    const auto& z = kontrole_.get<ComboControl>(zupa);
    auto& g = kontrole_.get<ComboControl>(grad);
    // The table of towns comes through a hook that may be unset or give null. In both cases the
    // town combo is emptied, as it is when no county is chosen.
    const Grid* tablica = gradovi_ ? gradovi_() : nullptr;
    if (z.itemIndex() <= 0 || !tablica) {
        g.setItems(QStringList{});
        return;
    }
    // Only the part before the first slash is the county's name. It is compared with column 0 of
    // the table without regard to case.
    const QString naziv = z.text().section(u'/', 0, 0);
    QStringList stavke{QStringLiteral("Odaberite ...")};
    for (int r = tablica->fixedRows(); r < tablica->rowCount(); ++r)
        if (tablica->cell(0, r).compare(naziv, Qt::CaseInsensitive) == 0)
            stavke << tablica->cell(1, r) + u'/' + tablica->cell(3, r);
    g.setItems(stavke);
    g.setItemIndex(0);
}

void Joppd2015::poruka(const QString& tekst) {
    // The text is stored before the signal, so a listener that reads the status gets the new
    // message. The poruke_ hook is optional.
    statusAkcija_ = tekst;
    Q_EMIT statusPromijenjen();
    if (poruke_) poruke_(tekst);
}

void Joppd2015::TablicaBPocetak() {
    Grid& g = tablicaB();
    // An empty table is a heading and one blank row, never a heading alone. The empty cell in
    // column 0 of row 1 is the sign for "no lines" that brojRedaka, RedakBNovi and BrojOsoba test.
    g.setRowCount(2);
    for (int c = 0; c < kStupciB; ++c) g.setCell(c, 1, {});
    const QStringList z = zaglavljaB();
    for (int c = 0; c < kStupciB; ++c) {
        // value gives an empty heading for a column beyond the end of the list, where an index
        // would go out of range.
        g.setCell(c, 0, z.value(c));
        g.setColWidth(c, 64);
    }
    g.setColWidth(0, 45);
    g.setColWidth(2, 50);
    g.setColWidth(4, 120);
    for (int c = 7; c <= 10; ++c) g.setColWidth(c, 90);
    g.setColWidth(11, 45);
    g.setColWidth(12, 60);
    g.setColWidth(13, 60);
    for (int c = 14; c <= 38; ++c) g.setColWidth(c, 90);
    g.setCurrentCell(1, 1);
}

int Joppd2015::brojRedaka() const {
    const Grid& g = tablicaB();
    // The row count alone cannot tell an empty report from one with a single line: both have two
    // rows. The line number in row 1 decides.
    return g.cell(0, 1).isEmpty() ? 0 : g.rowCount() - 1;
}

int Joppd2015::tekuciRedak() const {
    return tablicaB().currentRow();
}

// Writes the fields into a new line and returns its row. The blank row of an empty table is used
// first; with one line present the table grows from 2 to 3 rows and the new line is row 2.
int Joppd2015::RedakBNovi() {
    Grid& g = tablicaB();
    int redak = 1;
    if (!(g.rowCount() == 2 && g.cell(0, 1).isEmpty())) {
        g.setRowCount(g.rowCount() + 1);
        redak = g.rowCount() - 1;
    }
    RedakBUpisi(redak);
    return redak;
}

void Joppd2015::RedakBUpisi(int redak) {
    Grid& g = tablicaB();
    if (redak < 1 || redak >= g.rowCount()) return;
    // The line number also marks the row as filled, so it has to be written with the data.
    g.setCell(0, redak, QString::number(redak));
    for (int b = 1; b <= 37; ++b)
        g.setCell(b, redak,
                  iznosB(b) ? BrojUIznos(kontrole_.get<AmountControl>(poljeB(b)).value())
                            : tekst(poljeB(b)));
    postaviPrimatelja(redak);
}

// The reverse of RedakBUpisi: shows a table line in the fields, then passes it on through
// predajRedak. A row outside the lines' range is ignored.
void Joppd2015::RedakBUcitaj(int redak) {
    const Grid& g = tablicaB();
    if (redak < 1 || redak >= g.rowCount()) return;
    {
        // Showing a line changes nothing in it: the automatic amounts would
        // rewrite its codes and amounts (point 3 to "00000") while the fields
        // fill one by one.
        const QScopedValueRollback<bool> prikaz(prikazRetka_, true);
        for (int b = 1; b <= 37; ++b) {
            if (iznosB(b))
                kontrole_.get<AmountControl>(poljeB(b)).setValue(iznosCelije(g.cell(b, redak)));
            else
                upisi(poljeB(b), g.cell(b, redak));
        }
        upisi(poljeB(2), g.cell(2, redak));
    }
    // Cleared after the fields are filled: they now show a stored line, so there is nothing
    // unsaved in them.
    upisanoB_ = false;
    if (kontrole_.get<CheckBoxControl>(QStringLiteral("cb_automatika")).checked())
        gumb13_2PremaGrupi();
    postaviPrimatelja(redak);
    predajRedak(redak);
}

void Joppd2015::postaviPrimatelja(int redak) {
    statusPrimatelj_ = QStringLiteral("Str. B - ") + tablicaB().cell(kStupacIme, redak);
    Q_EMIT statusPromijenjen();
}

void Joppd2015::predajRedak(int redak) {
    // The payee's record is taken from the line before the hook runs, so the listener finds it up
    // to date.
    ZapisPrimateljaIzRetka(redak);
    if (redakPredan_) redakPredan_(redak);
}

void Joppd2015::retciPromijenjeni(int redak) {
    if (osvjeziRetke_) osvjeziRetke_(redak);
}

void Joppd2015::RedakBOdaberi(int redak) {
    // The current cell is set first, because tekuciRedak reads the current line from the grid, and
    // handlers run by the load may ask for it.
    tablicaB().setCurrentCell(1, redak);
    RedakBUcitaj(redak);
}

void Joppd2015::PoljaBObrisi() {
    for (int b = 1; b <= 37; ++b) {
        if (iznosB(b))
            kontrole_.get<AmountControl>(poljeB(b)).setValue(0);
        else if (tekst(poljeB(b)) != QStringLiteral("0"))
            upisi(poljeB(b), {});
    }
    PoljaBZadano();
    upisanoB_ = false;
}

// Tells whether the fields hold an entry that is not yet in the table. It needs an edit since the
// last store or load, then an OIB, a name or an amount other than 0; codes alone do not count. If
// a line equals the fields in all 37 columns, the entry counts as stored.
bool Joppd2015::redakBNeupisan() const {
    if (!upisanoB_) return false;
    QStringList unos;
    bool upisano = !tekst(poljeB(3)).trimmed().isEmpty() || !tekst(poljeB(4)).trimmed().isEmpty();
    for (int b = 1; b <= 37; ++b) {
        if (iznosB(b)) {
            const long double v = kontrole_.get<AmountControl>(poljeB(b)).value();
            upisano = upisano || v != 0;
            unos << BrojUIznos(v);
        } else {
            unos << tekst(poljeB(b));
        }
    }
    if (!upisano) return false;
    const Grid& g = tablicaB();
    for (int r = 1; r < g.rowCount(); ++r) {
        if (g.cell(0, r).isEmpty()) continue;
        bool isti = true;
        // unos starts at 0 and the fields at 1, hence b - 1. The loop stops at the first
        // difference.
        for (int b = 1; isti && b <= 37; ++b) isti = g.cell(b, r) == unos[b - 1];
        if (isti) return false;
    }
    return true;
}

void Joppd2015::PoljaBZadano() {
    for (int b : kZadanoB) upisi(poljeB(b), QStringLiteral("0"));
}

void Joppd2015::BrojRedakaB() {
    const int n = brojRedaka();
    // An empty report shows a blank count instead of "0".
    upisi(ime("jpd_1_14"), n == 0 ? QString() : QString::number(n));
}

int Joppd2015::BrojOsoba() const {
    const Grid& g = tablicaB();
    if (g.cell(0, 1).isEmpty()) return 0;
    // The header's text counts as one OIB, which the count leaves out.
    std::vector<QStringView> oibi;
    oibi.reserve(static_cast<size_t>(g.rowCount()));
    for (int r = 0; r < g.rowCount(); ++r) oibi.push_back(g.cellView(kStupacOib, r));
    std::sort(oibi.begin(), oibi.end());
    // Sorting brings equal OIBs together so that unique can count them. A heading and lines with
    // OIBs A, B and A have three different texts, less the heading two persons.
    return static_cast<int>(std::unique(oibi.begin(), oibi.end()) - oibi.begin()) - 1;
}

// Brings page A in line with page B: persons, lines, then amounts. The hook runs last, when the
// totals are written. The person count is made again only if the cached one was dropped.
void Joppd2015::StranicaAZbroji() {
    if (!osobeA_) osobeA_ = BrojOsoba();
    const int osobe = *osobeA_;
    upisi(ime("jpd_1_13"), osobe == 0 ? QString() : QString::number(osobe));
    BrojRedakaB();
    upisiZbrojeA();
    if (zbrajanje_) zbrajanje_();
}

// Stores the fields as a new line and makes it the current one. The table's change signals drop
// the cached totals, so StranicaAZbroji has to run after the line is written. upisanoB_ is cleared
// at the end, when the fields and the line agree.
void Joppd2015::bt_j_1_dodajClick() {
    const int redak = RedakBNovi();
    tablicaB().setCurrentCell(1, redak);
    Grid& g = tablicaB();
    for (int r = 1; r < g.rowCount(); ++r) g.setCell(0, r, QString::number(r));
    BrojRedakaB();
    StranicaAZbroji();
    postaviPrimatelja(redak);
    retciPromijenjeni();
    ListaPrimateljaDodaj();
    upisanoB_ = false;
}

// Replaces the current line by the fields. Instead of adding up the whole table, it corrects the
// cached totals: a total of 1000 with a line going from 100 to 150 becomes 900 and then 1050.
void Joppd2015::bt_j_1_azurirajClick() {
    const int redak = tekuciRedak();
    if (redak < 1) return;
    // An empty report has no line to update: the first line is added.
    if (brojRedaka() == 0) {
        bt_j_1_dodajClick();
        return;
    }
    // The totals lose the old line and gain the new one.
    if (zbrojA_) dodajRedak(tablicaB(), redak, *zbrojA_, -1);
    // A copy of the old OIB, because the cell is overwritten before the comparison.
    const QString oib = tablicaB().cell(kStupacOib, redak);
    {
        // Keeps pratiTablicuB from dropping the totals during this write. The scope ends right
        // after it, so later changes from elsewhere are noticed again.
        const QScopedValueRollback<bool> svoja(svojaPromjenaB_, true);
        RedakBUpisi(redak);
    }
    // Another OIB may add or remove a person: they are counted again.
    if (tablicaB().cellView(kStupacOib, redak) != oib) osobeA_.reset();
    if (zbrojA_) dodajRedak(tablicaB(), redak, *zbrojA_, 1);
    StranicaAZbroji();
    predajRedak(redak);
    retciPromijenjeni(redak);
    ListaPrimateljaDodaj();
    upisanoB_ = false;
}

// Deletes the current line. The last remaining one is blanked and not removed, which leaves the
// heading and blank row that stand for an empty report.
void Joppd2015::bt_sg_minusClick() {
    Grid& g = tablicaB();
    if (g.rowCount() < 3) {
        for (int c = 0; c < kStupciB; ++c) g.setCell(c, 1, {});
        upisi(ime("jpd_1_13"), QStringLiteral("0"));
        PoljaBObrisi();
    } else {
        const int redak = std::clamp(g.currentRow(), 1, g.rowCount() - 1);
        g.removeRows(redak);
        // Closes the gap in the numbering. This precedes RedakBOdaberi, so the line passed on
        // already has its new number.
        for (int r = 1; r < g.rowCount(); ++r) g.setCell(0, r, QString::number(r));
        // Holds the number of lines for the moment; StranicaAZbroji below replaces it with the
        // number of different persons.
        upisi(ime("jpd_1_13"), QString::number(g.rowCount() - 1));
        const int novi = std::min(redak, g.rowCount() - 1);
        RedakBOdaberi(novi);
    }
    StranicaAZbroji();
    BrojRedakaB();
    retciPromijenjeni();
}

void Joppd2015::pomakni(int redak, const QString& granica) {
    kontrole_.get<ComboControl>(ime("cb_B_primatelji")).setText({});
    if (redak == tekuciRedak() || redak < 1 || redak > brojRedaka()) {
        poruka(granica);
        return;
    }
    RedakBOdaberi(redak);
}

void Joppd2015::sg_j_1SelectCell(int stupac, int redak) {
    if (redak < 1 || redak > brojRedaka()) return;
    // Keeps the column that was clicked, whereas RedakBOdaberi puts the cursor into column 1. The
    // heading and the blank row of an empty report were turned away above.
    tablicaB().setCurrentCell(stupac, redak);
    kontrole_.get<ComboControl>(ime("cb_B_primatelji")).setText({});
    RedakBUcitaj(redak);
}

void Joppd2015::bt_B_prviClick() {
    pomakni(1, QStringLiteral("Prvi!"));
}

void Joppd2015::bt_B_ptrethodniClick() {
    pomakni(tekuciRedak() - 1, QStringLiteral("Prvi!"));
}

void Joppd2015::bt_B_sljedeciClick() {
    pomakni(tekuciRedak() + 1, QStringLiteral("Zadnji!"));
}

void Joppd2015::bt_B_zadnjiClick() {
    pomakni(brojRedaka(), QStringLiteral("Zadnji!"));
}

// Returns the first row whose cell matches, or -1. The text is used as a wildcard pattern, so it
// may find a row it does not equal; the combo's callers therefore test for empty text themselves.
int Joppd2015::ListaPrimateljaTrazi(const Grid& grid, int stupac, const QString& tekst) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (wildcardMatch(grid.cell(stupac, r), tekst, false)) return r;
    return -1;
}

// Enters the payee in the fields into the list, or updates the row with a matching name, and
// saves. False means only that saving failed; no name, or no change, counts as success.
bool Joppd2015::ListaPrimateljaDodaj() {
    const QString imePrimatelja = tekst(poljeB(4));
    if (imePrimatelja.isEmpty()) return true;
    Grid& l = lista();
    int r = ListaPrimateljaTrazi(l, kStupacIme, imePrimatelja);
    if (r < 0) {
        // A blank first row is what an emptied list consists of, so it is filled before the list
        // grows.
        if (l.rowCount() > 0 && l.cell(kStupacIme, 0).isEmpty()) {
            r = 0;
        } else {
            l.setRowCount(l.rowCount() + 1);
            r = l.rowCount() - 1;
        }
    }
    // An update that leaves the payee as listed writes nothing.
    bool promijenjen = false;
    for (int b = 1; b <= 10; ++b) {
        const QString t = tekst(poljeB(b));
        if (l.cellView(b, r) == t) continue;
        l.setCell(b, r, t);
        promijenjen = true;
    }
    if (!promijenjen) return true;
    const bool ok = spremiListu();
    osvjeziListu();
    return ok;
}

bool Joppd2015::spremiListu() {
    const QString put = datotekaListe();
    // mkpath also succeeds if the folder is already there. On failure the user is told and the
    // list stays in memory as changed, without being written.
    if (!QDir().mkpath(QFileInfo(put).absolutePath())) {
        poruka(QStringLiteral("Mapa \"%1\" se ne može napraviti; lista primatelja nije spremljena.")
                   .arg(QDir::toNativeSeparators(QFileInfo(put).absolutePath())));
        return false;
    }
    try {
        GridDatoteka::save(lista(), put);
    } catch (const Error& e) {
        poruka(QStringLiteral("Lista primatelja nije spremljena: ") + e.message());
        return false;
    }
    return true;
}

void Joppd2015::osvjeziListu() {
    QStringList imena;
    const Grid& l = lista();
    for (int r = 0; r < l.rowCount(); ++r) imena << l.cell(kStupacIme, r);
    auto& cb = kontrole_.get<ComboControl>(ime("cb_sg_str_B"));
    // The text is kept aside and put back, because new items would otherwise replace what the user
    // has typed or chosen.
    const QString t = cb.text();
    cb.setItems(imena);
    cb.setText(t);
}

void Joppd2015::cb_sg_str_BChange() {
    const QString t = kontrole_.get<ComboControl>(ime("cb_sg_str_B")).text();
    const int r = ListaPrimateljaTrazi(lista(), kStupacIme, t);
    if (r < 0 || t.isEmpty()) return;
    // Takes over columns 1 to 8. Fields 9 and 10 keep their content, although the list stores
    // these two as well.
    for (int b = 1; b <= 8; ++b) upisi(poljeB(b), lista().cell(b, r));
}

void Joppd2015::SpeedButton1Click() {
    auto& cb = kontrole_.get<ComboControl>(ime("cb_sg_str_B"));
    const int r = ListaPrimateljaTrazi(lista(), kStupacIme, cb.text());
    if (r < 0 || cb.text().isEmpty()) return;
    Grid& l = lista();
    // The list keeps at least one row: the last payee is blanked and not removed, and
    // ListaPrimateljaDodaj fills that row again.
    if (l.rowCount() > 1)
        l.removeRows(r);
    else
        for (int c = 0; c < kStupciListe; ++c) l.setCell(c, 0, {});
    spremiListu();
    osvjeziListu();
    // Comes after osvjeziListu, which would put the deleted payee's name back into the box.
    cb.setText({});
}

void Joppd2015::SpeedButton2Click() {
    const QString t = kontrole_.get<ComboControl>(ime("cb_sg_str_B")).text();
    const int r = ListaPrimateljaTrazi(lista(), kStupacIme, t);
    if (r < 0 || t.isEmpty()) return;
    // Overwrites the row with the fields, the name included, so a payee can be renamed this way.
    // The row is found by the combo's text and not by the name in the field.
    for (int b = 1; b <= 10; ++b) lista().setCell(b, r, tekst(poljeB(b)));
    spremiListu();
    osvjeziListu();
}

}  // namespace veltrano::joppd
