/*
 * Lays out the profit and loss sheet, labels it in one of three languages and calculates its sums
 * for two year columns. The table kRedovi drives both layout and labels, while the sums address
 * rows by fixed numbers, so moving a line means changing the table, the row lists and the formulas
 * together. Each calculation reads a whole column into an array indexed by row, then writes
 * results to array and cell alike, so later formulas build on earlier ones. After an edit,
 * sg_rdgCellValidate runs the column's calculation first and, for certain rows, the one for
 * discontinued and total operations.
 */
#include "forms/gfi/gfi_pod/rdg.h"

#include <algorithm>
#include <array>

#include "platform/base/zaokruzivanje.h"

namespace veltrano::gfi {
namespace {

// The Croatian labels are the form's own; the English and German ones not
// shown on the official form are the program's translation (data/README.md).
// clang-format off
constexpr RedRdg kRedovi[] = {
    {2, u"I.", 128, u"POSLOVNI PRIHODI (AOP 129 do 133)",
     u"OPERATING INCOME (129 to 133)",
     u"GESCHÄFTSERTRÄGE (129 bis 133)"},
    {3, u"1.", 129, u"Prihodi od prodaje s poduzetnicima unutar grupe",
     u"Sales revenue with undertakings within the group",
     u"Umsatzerlöse mit Unternehmen innerhalb der Gruppe"},
    {4, u"2.", 130, u"Prihodi od prodaje",
     u"Sales revenue",
     u"Umsatzerlöse"},
    {5, u"3.", 131, u"Prihodi na temelju upotrebe vlastitih proizvoda, robe i usluga",
     u"Income from the use of own products, goods and services",
     u"Erträge aus der Verwendung eigener Erzeugnisse, Waren und Dienstleistungen"},
    {6, u"4.", 132, u"Ostali poslovni prihodi s poduzetnicima unutar grupe",
     u"Other operating income with undertakings within the group",
     u"Sonstige betriebliche Erträge mit Unternehmen innerhalb der Gruppe"},
    {7, u"5.", 133, u"Ostali poslovni prihodi",
     u"Other operating income",
     u"Sonstige betriebliche Erträge"},
    {8, u"II.", 134, u"POSLOVNI RASHODI (AOP 135+136+140+144 do 146+149+156)",
     u"OPERATING EXPENSES (135+136+140+144 to 146+149+156)",
     u"BETRIEBLICHE AUFWENDUNGEN (135+136+140+144 bis 146+149+156)"},
    {9, u"1.", 135, u"Promjene vrijednosti zaliha proizvodnje u tijeku i gotovih proizvoda",
     u"Changes in the value of work in progress and finished goods",
     u"Bestandsveränderungen an unfertigen und fertigen Erzeugnissen"},
    {10, u"2.", 136, u"Materijalni troškovi (AOP 137 do 139)",
     u"Material costs (137 to 139)",
     u"Materialaufwand (137 bis 139)"},
    {11, u"a)", 137, u"Troškovi sirovina i materijala",
     u"Costs of raw materials and consumables",
     u"Aufwendungen für Roh-, Hilfs- und Betriebsstoffe"},
    {12, u"b)", 138, u"Troškovi prodane robe",
     u"Cost of goods sold",
     u"Aufwendungen für bezogene Waren"},
    {13, u"c)", 139, u"Ostali vanjski troškovi",
     u"Other external costs",
     u"Sonstige externe Aufwendungen"},
    {14, u"3.", 140, u"Troškovi osoblja (AOP 141 do 143)",
     u"Staff costs (141 to 143)",
     u"Personalaufwand (141 bis 143)"},
    {15, u"a)", 141, u"Neto plaće i nadnice",
     u"Net salaries and wages",
     u"Nettolöhne und -gehälter"},
    {16, u"b)", 142, u"Troškovi poreza i doprinosa iz plaća",
     u"Tax and contributions from salaries",
     u"Steuern und Beiträge aus Löhnen und Gehältern"},
    {17, u"c)", 143, u"Doprinosi na plaće",
     u"Contributions on salaries",
     u"Beiträge auf Löhne und Gehälter"},
    {18, u"4.", 144, u"Amortizacija",
     u"Depreciation and amortisation",
     u"Abschreibungen"},
    {19, u"5.", 145, u"Ostali troškovi",
     u"Other costs",
     u"Sonstige Aufwendungen"},
    {20, u"6.", 146, u"Vrijednosno usklađivanje (AOP 147+148)",
     u"Value adjustments (147+148)",
     u"Wertberichtigungen (147+148)"},
    {21, u"a)", 147, u"dugotrajne imovine (osim financijske imovine)",
     u"of non-current assets (other than financial assets)",
     u"des Anlagevermögens (ohne Finanzanlagen)"},
    {22, u"b)", 148, u"kratkotrajne imovine (osim financijske imovine)",
     u"of current assets (other than financial assets)",
     u"des Umlaufvermögens (ohne Finanzanlagen)"},
    {23, u"7.", 149, u"Rezerviranja (AOP 150 do 155)",
     u"Provisions (150 to 155)",
     u"Rückstellungen (150 bis 155)"},
    {24, u"a)", 150, u"Rezerviranja za mirovine, otpremnine i slične obveze",
     u"Provisions for pensions, termination benefits and similar obligations",
     u"Rückstellungen für Pensionen, Abfindungen und ähnliche Verpflichtungen"},
    {25, u"b)", 151, u"Rezerviranja za porezne obveze",
     u"Provisions for tax liabilities",
     u"Steuerrückstellungen"},
    {26, u"c)", 152, u"Rezerviranja za započete sudske sporove",
     u"Provisions for pending legal proceedings",
     u"Rückstellungen für laufende Rechtsstreitigkeiten"},
    {27, u"d)", 153, u"Rezerviranja za troškove obnavljanja prirodnih bogatstava",
     u"Provisions for costs of renewing natural resources",
     u"Rückstellungen für Kosten der Erneuerung natürlicher Ressourcen"},
    {28, u"e)", 154, u"Rezerviranja za troškove u jamstvenim rokovima",
     u"Provisions for warranty obligations",
     u"Rückstellungen für Gewährleistungsverpflichtungen"},
    {29, u"f)", 155, u"Druga rezerviranja",
     u"Other provisions",
     u"Sonstige Rückstellungen"},
    {30, u"8.", 156, u"Ostali poslovni rashodi",
     u"Other operating expenses",
     u"Sonstige betriebliche Aufwendungen"},
    {31, u"III.", 157, u"FINANCIJSKI PRIHODI (AOP 158 do 167)",
     u"FINANCIAL INCOME (158 to 167)",
     u"FINANZERTRÄGE (158 bis 167)"},
    {32, u"1.", 158, u"Prihodi od ulaganja u udjele (dionice) poduzetnika unutar grupe",
     u"Income from investments in holdings (shares) of undertakings within the group",
     u"Erträge aus Beteiligungen (Anteilen) an Unternehmen innerhalb der Gruppe"},
    {33, u"2.", 159, u"Prihodi od ulaganja u udjele (dionice) društava povezanih sudjelujućim interesom",
     u"Income from investments in holdings (shares) of companies linked by virtue of participating interests",
     u"Erträge aus Beteiligungen (Anteilen) an Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {34, u"3.", 160, u"Prihodi od ostalih dugotrajnih financijskih ulaganja i zajmova poduzetnicima unutar grupe",
     u"Income from other non-current financial investments and loans to undertakings within the group",
     u"Erträge aus sonstigen langfristigen Finanzanlagen und Darlehen an Unternehmen innerhalb der Gruppe"},
    {35, u"4.", 161, u"Ostali prihodi s osnove kamata iz odnosa s poduzetnicima unutar grupe",
     u"Other interest income from relations with undertakings within the group",
     u"Sonstige Zinserträge aus Beziehungen mit Unternehmen innerhalb der Gruppe"},
    {36, u"5.", 162, u"Tečajne razlike i ostali financijski prihodi iz odnosa s poduzetnicima unutar grupe",
     u"Exchange differences and other financial income from relations with undertakings within the group",
     u"Kursdifferenzen und sonstige Finanzerträge aus Beziehungen mit Unternehmen innerhalb der Gruppe"},
    {37, u"6.", 163, u"Prihodi od ostalih dugotrajnih financijskih ulaganja i zajmova",
     u"Income from other non-current financial investments and loans",
     u"Erträge aus sonstigen langfristigen Finanzanlagen und Darlehen"},
    {38, u"7.", 164, u"Ostali prihodi s osnove kamata",
     u"Other interest income",
     u"Sonstige Zinserträge"},
    {39, u"8.", 165, u"Tečajne razlike i ostali financijski prihodi",
     u"Exchange differences and other financial income",
     u"Kursdifferenzen und sonstige Finanzerträge"},
    {40, u"9.", 166, u"Nerealizirani dobici (prihodi) od financijske imovine",
     u"Unrealised gains (income) from financial assets",
     u"Nicht realisierte Gewinne (Erträge) aus Finanzvermögen"},
    {41, u"10.", 167, u"Ostali financijski prihodi",
     u"Other financial income",
     u"Sonstige Finanzerträge"},
    {42, u"IV.", 168, u"FINANCIJSKI RASHODI (AOP 169 do 175)",
     u"FINANCIAL EXPENSES (169 to 175)",
     u"FINANZAUFWENDUNGEN (169 bis 175)"},
    {43, u"1.", 169, u"Rashodi s osnove kamata i slični rashodi s poduzetnicima unutar grupe",
     u"Interest and similar expenses with undertakings within the group",
     u"Zinsen und ähnliche Aufwendungen mit Unternehmen innerhalb der Gruppe"},
    {44, u"2.", 170, u"Tečajne razlike i drugi rashodi s poduzetnicima unutar grupe",
     u"Exchange differences and other expenses with undertakings within the group",
     u"Kursdifferenzen und sonstige Aufwendungen mit Unternehmen innerhalb der Gruppe"},
    {45, u"3.", 171, u"Rashodi s osnove kamata i slični rashodi",
     u"Interest and similar expenses",
     u"Zinsen und ähnliche Aufwendungen"},
    {46, u"4.", 172, u"Tečajne razlike i drugi rashodi",
     u"Exchange differences and other expenses",
     u"Kursdifferenzen und sonstige Aufwendungen"},
    {47, u"5.", 173, u"Nerealizirani gubici (rashodi) od financijske imovine",
     u"Unrealised losses (expenses) from financial assets",
     u"Nicht realisierte Verluste (Aufwendungen) aus Finanzvermögen"},
    {48, u"6.", 174, u"Vrijednosna usklađenja financijske imovine (neto)",
     u"Value adjustments of financial assets (net)",
     u"Wertberichtigungen des Finanzvermögens (netto)"},
    {49, u"7.", 175, u"Ostali financijski rashodi",
     u"Other financial expenses",
     u"Sonstige Finanzaufwendungen"},
    {50, u"V.", 176, u"UDIO U DOBITI OD DRUŠTAVA POVEZANIH SUDJELUJUĆIM INTERESOM",
     u"SHARE IN PROFIT OF COMPANIES LINKED BY VIRTUE OF PARTICIPATING INTERESTS",
     u"ANTEIL AM GEWINN VON UNTERNEHMEN, MIT DENEN EIN BETEILIGUNGSVERHÄLTNIS BESTEHT"},
    {51, u"VI.", 177, u"UDIO U DOBITI OD ZAJEDNIČKIH POTHVATA",
     u"SHARE IN PROFIT OF JOINT VENTURES",
     u"ANTEIL AM GEWINN VON GEMEINSCHAFTSUNTERNEHMEN"},
    {52, u"VII.", 178, u"UDIO U GUBITKU OD DRUŠTAVA POVEZANIH SUDJELUJUĆIM INTERESOM",
     u"SHARE IN LOSS OF COMPANIES LINKED BY VIRTUE OF PARTICIPATING INTERESTS",
     u"ANTEIL AM VERLUST VON UNTERNEHMEN, MIT DENEN EIN BETEILIGUNGSVERHÄLTNIS BESTEHT"},
    {53, u"VIII.", 179, u"UDIO U GUBITKU OD ZAJEDNIČKIH POTHVATA",
     u"SHARE IN LOSS OF JOINT VENTURES",
     u"ANTEIL AM VERLUST VON GEMEINSCHAFTSUNTERNEHMEN"},
    {54, u"IX.", 180, u"UKUPNI PRIHODI (AOP 128+157+176+177)",
     u"TOTAL REVENUES (128+157+176+177)",
     u"GESAMTERTRÄGE (128+157+176+177)"},
    {55, u"X.", 181, u"UKUPNI RASHODI (AOP 134+168+178+179)",
     u"TOTAL EXPENSES (134+168+178+179)",
     u"GESAMTAUFWAND (134+168+178+179)"},
    {56, u"XI.", 182, u"DOBIT ILI GUBITAK PRIJE OPOREZIVANJA (AOP 180-181)",
     u"PROFIT / (LOSS) BEFORE TAXATION (180-181)",
     u"GEWINN ODER VERLUST VOR STEUERN (180-181)"},
    {57, u"1.", 183, u"Dobit prije oporezivanja (AOP 180-181)",
     u"Profit before taxation (180-181)",
     u"Gewinn vor Steuern (180-181)"},
    {58, u"2.", 184, u"Gubitak prije oporezivanja (AOP 181-180)",
     u"Loss before taxation (181-180)",
     u"Verlust vor Steuern (181-180)"},
    {59, u"XII.", 185, u"POREZ NA DOBIT",
     u"CORPORATE INCOME TAX",
     u"GEWINNSTEUER"},
    {60, u"XIII.", 186, u"DOBIT ILI GUBITAK RAZDOBLJA (AOP 182-185)",
     u"PROFIT / (LOSS) FOR THE PERIOD (182-185)",
     u"JAHRESÜBERSCHUSS ODER JAHRESFEHLBETRAG (182-185)"},
    {61, u"1.", 187, u"Dobit razdoblja (AOP 182-185)",
     u"Profit for the period (182-185)",
     u"Jahresüberschuss (182-185)"},
    {62, u"2.", 188, u"Gubitak razdoblja (185-182)",
     u"Loss for the period (185-182)",
     u"Jahresfehlbetrag (185-182)"},
    {63, u"", 0, u"PREKINUTO POSLOVANJE (popunjava poduzetnik obveznik primjene MSFI-a samo ako ima prekinuto poslovanje)",
     u"DISCONTINUED OPERATIONS (to be filled in only by undertakings applying IFRS that have discontinued operations)",
     u"AUFGEGEBENE GESCHÄFTSBEREICHE (nur von Unternehmern mit Anwendungspflicht der IFRS auszufüllen, die aufgegebene Geschäftsbereiche haben)"},
    {64, u"XIV.", 189, u"DOBIT ILI GUBITAK PREKINUTOG POSLOVANJA PRIJE OPOREZIVANJA (AOP 190-191)",
     u"PROFIT / (LOSS) OF DISCONTINUED OPERATIONS BEFORE TAXATION (190-191)",
     u"GEWINN ODER VERLUST AUS AUFGEGEBENEN GESCHÄFTSBEREICHEN VOR STEUERN (190-191)"},
    {65, u"1.", 190, u"Dobit prekinutog poslovanja prije oporezivanja",
     u"Profit of discontinued operations before taxation",
     u"Gewinn aus aufgegebenen Geschäftsbereichen vor Steuern"},
    {66, u"2.", 191, u"Gubitak prekinutog poslovanja prije oporezivanja",
     u"Loss of discontinued operations before taxation",
     u"Verlust aus aufgegebenen Geschäftsbereichen vor Steuern"},
    {67, u"XV.", 192, u"POREZ NA DOBIT PREKINUTOG POSLOVANJA",
     u"INCOME TAX OF DISCONTINUED OPERATIONS",
     u"GEWINNSTEUER AUS AUFGEGEBENEN GESCHÄFTSBEREICHEN"},
    {68, u"1.", 193, u"Dobit prekinutog poslovanja za razdoblje (AOP 189-192)",
     u"Profit of discontinued operations for the period (189-192)",
     u"Gewinn aus aufgegebenen Geschäftsbereichen der Periode (189-192)"},
    {69, u"2.", 194, u"Gubitak prekinutog poslovanja za razdoblje (AOP 192-189)",
     u"Loss of discontinued operations for the period (192-189)",
     u"Verlust aus aufgegebenen Geschäftsbereichen der Periode (192-189)"},
    {70, u"", 0, u"UKUPNO POSLOVANJE (popunjava samo poduzetnik obveznik primjene MSFI-a koji ima prekinuto poslovanje)",
     u"TOTAL OPERATIONS (to be filled in only by undertakings applying IFRS that have discontinued operations)",
     u"GESAMTE GESCHÄFTSTÄTIGKEIT (nur von Unternehmern mit Anwendungspflicht der IFRS auszufüllen, die aufgegebene Geschäftsbereiche haben)"},
    {71, u"XVI.", 195, u"DOBIT ILI GUBITAK PRIJE OPOREZIVANJA (AOP 182+189)",
     u"PROFIT / (LOSS) BEFORE TAXATION (182+189)",
     u"GEWINN ODER VERLUST VOR STEUERN (182+189)"},
    {72, u"1.", 196, u"Dobit prije oporezivanja (AOP 195)",
     u"Profit before taxation (195)",
     u"Gewinn vor Steuern (195)"},
    {73, u"2.", 197, u"Gubitak prije oporezivanja (AOP 195)",
     u"Loss before taxation (195)",
     u"Verlust vor Steuern (195)"},
    {74, u"XVII.", 198, u"POREZ NA DOBIT (AOP 185+192)",
     u"INCOME TAX (185+192)",
     u"GEWINNSTEUER (185+192)"},
    {75, u"XVIII.", 199, u"DOBIT ILI GUBITAK RAZDOBLJA (AOP 195-198)",
     u"PROFIT / (LOSS) FOR THE PERIOD (195-198)",
     u"JAHRESÜBERSCHUSS ODER JAHRESFEHLBETRAG (195-198)"},
    {76, u"1.", 200, u"Dobit razdoblja (AOP 195-198)",
     u"Profit for the period (195-198)",
     u"Jahresüberschuss (195-198)"},
    {77, u"2.", 201, u"Gubitak razdoblja (AOP 198-195)",
     u"Loss for the period (198-195)",
     u"Jahresfehlbetrag (198-195)"},
    {78, u"", 0, u"DODATAK RDG-u (popunjava poduzetnik koji sastavlja godišnje konsolidirane financijske izvještaje)",
     u"APPENDIX TO THE PROFIT AND LOSS ACCOUNT (to be filled in by undertakings that draw up consolidated annual financial statements)",
     u"ANHANG ZUR GEWINN- UND VERLUSTRECHNUNG (von Unternehmern auszufüllen, die einen konsolidierten Jahresabschluss aufstellen)"},
    {79, u"XIX.", 202, u"DOBIT ILI GUBITAK RAZDOBLJA (AOP 203+204)",
     u"PROFIT / (LOSS) FOR THE PERIOD (203+204)",
     u"JAHRESÜBERSCHUSS ODER JAHRESFEHLBETRAG (203+204)"},
    {80, u"1.", 203, u"Pripisana imateljima kapitala matice",
     u"Attributable to owners of the parent",
     u"Den Eigentümern des Mutterunternehmens zuzurechnen"},
    {81, u"2.", 204, u"Pripisana manjinskom (nekontrolirajućem) interesu",
     u"Attributable to minority (non-controlling) interest",
     u"Den Minderheitsanteilen (nicht beherrschenden Anteilen) zuzurechnen"},
    {82, u"", 0, u"IZVJEŠTAJ O OSTALOJ SVEOBUHVATNOJ DOBITI (popunjava poduzetnik obveznik primjene MSFI-a)",
     u"STATEMENT OF COMPREHENSIVE INCOME (IFRS)",
     u"GESAMTERFOLGSRECHNUNG (Unternehmer mit Anwendungspflicht der IFRS)"},
    {83, u"I.", 205, u"DOBIT ILI GUBITAK RAZDOBLJA",
     u"PROFIT OR LOSS FOR THE PERIOD",
     u"JAHRESÜBERSCHUSS ODER JAHRESFEHLBETRAG"},
    {84, u"II.", 206, u"OSTALA SVEOBUHVATNA DOBIT/GUBITAK PRIJE POREZA (AOP 208 do 212 + 215 do 222)",
     u"OTHER COMPREHENSIVE INCOME / (LOSS) BEFORE TAX (208 to 212 + 215 to 222)",
     u"SONSTIGES ERGEBNIS VOR STEUERN (208 bis 212 + 215 bis 222)"},
    {85, u"III.", 207, u"Stavke koje neće biti reklasificirane u dobit ili gubitak (AOP 208 do 213)",
     u"Items that will not be reclassified to profit or loss (208 to 213)",
     u"Posten, die nicht in den Gewinn oder Verlust umgegliedert werden (208 bis 213)"},
    {86, u"1.", 208, u"Promjene revalorizacijskih rezervi dugotrajne materijalne i nematerijalne imovine",
     u"Changes in revaluation reserves of property, plant, equipment and intangible assets",
     u"Veränderungen der Neubewertungsrücklagen von Sachanlagen und immateriellen Vermögenswerten"},
    {87, u"2.", 209, u"Dobitak ili gubitak s osnove naknadnog vrednovanja vlasničkih vrijednosnih papira po fer vrijednosti kroz ostalu sveobuhvatnu dobit",
     u"Gains or losses on subsequent measurement of equity securities at fair value through other comprehensive income",
     u"Gewinne oder Verluste aus der Folgebewertung von Eigenkapitalinstrumenten zum beizulegenden Zeitwert über das sonstige Ergebnis"},
    {88, u"3.", 210, u"Promjene fer vrijednosti financijske obveze po fer vrijednosti kroz račun dobiti i gubitka koja se može pripisati promjenama kreditnog rizika obveze",
     u"Changes in the fair value of financial liabilities at fair value through profit or loss attributable to changes in their credit risk",
     u"Änderungen des beizulegenden Zeitwerts erfolgswirksam zum beizulegenden Zeitwert bewerteter finanzieller Verbindlichkeiten, die auf Änderungen ihres Kreditrisikos zurückzuführen sind"},
    {89, u"4.", 211, u"Aktuarski dobici/gubici po planovima definiranih primanja",
     u"Actuarial gains/losses on defined benefit plans",
     u"Versicherungsmathematische Gewinne/Verluste aus leistungsorientierten Plänen"},
    {90, u"5.", 212, u"Ostale stavke koje neće biti reklasificirane",
     u"Other items that will not be reclassified",
     u"Sonstige Posten, die nicht umgegliedert werden"},
    {91, u"6.", 213, u"Porez na dobit koji se odnosi na stavke koje neće biti reklasificirane",
     u"Income tax relating to items that will not be reclassified",
     u"Gewinnsteuer auf Posten, die nicht umgegliedert werden"},
    {92, u"IV.", 214, u"Stavke koje je moguće reklasificirati u dobit ili gubitak (AOP 215 do 224)",
     u"Items that may be reclassified to profit or loss (215 to 224)",
     u"Posten, die in den Gewinn oder Verlust umgegliedert werden können (215 bis 224)"},
    {93, u"1.", 215, u"Tečajne razlike iz preračuna inozemnog poslovanja",
     u"Exchange differences on translation of foreign operations",
     u"Umrechnungsdifferenzen aus ausländischen Geschäftsbetrieben"},
    {94, u"2.", 216, u"Tečajne razlike zbog preračuna u prezentacijsku valutu",
     u"Exchange differences on translation into the presentation currency",
     u"Umrechnungsdifferenzen aus der Umrechnung in die Darstellungswährung"},
    {95, u"3.", 217, u"Dobitak ili gubitak s osnove naknadnog vrednovanja dužničkih vrijednosnih papira po fer vrijednosti kroz ostalu sveobuhvatnu dobit",
     u"Gains or losses on subsequent measurement of debt securities at fair value through other comprehensive income",
     u"Gewinne oder Verluste aus der Folgebewertung von Schuldinstrumenten zum beizulegenden Zeitwert über das sonstige Ergebnis"},
    {96, u"4.", 218, u"Dobit ili gubitak s osnove učinkovite zaštite novčanog toka",
     u"Gains or losses on effective cash flow hedges",
     u"Gewinne oder Verluste aus wirksamen Absicherungen von Zahlungsströmen"},
    {97, u"5.", 219, u"Dobit ili gubitak s osnove učinkovite zaštite neto ulaganja u inozemstvu",
     u"Gains or losses on effective hedges of a net investment in a foreign operation",
     u"Gewinne oder Verluste aus wirksamen Absicherungen einer Nettoinvestition in einen ausländischen Geschäftsbetrieb"},
    {98, u"6.", 220, u"Udio u ostaloj sveobuhvatnoj dobiti/gubitku društava povezanih sudjelujućim interesom",
     u"Share in other comprehensive income/loss of companies linked by virtue of participating interests",
     u"Anteil am sonstigen Ergebnis von Unternehmen, mit denen ein Beteiligungsverhältnis besteht"},
    {99, u"7.", 221, u"Promjene fer vrijednosti vremenske vrijednosti opcije",
     u"Changes in the fair value of the time value of options",
     u"Änderungen des beizulegenden Zeitwerts des Zeitwerts von Optionen"},
    {100, u"8.", 222, u"Promjene fer vrijednosti terminskih elemenata terminskih ugovora",
     u"Changes in the fair value of forward elements of forward contracts",
     u"Änderungen des beizulegenden Zeitwerts der Terminelemente von Termingeschäften"},
    {101, u"9.", 223, u"Ostale stavke koje je moguće reklasificirati u dobit ili gubitak",
     u"Other items that may be reclassified to profit or loss",
     u"Sonstige Posten, die in den Gewinn oder Verlust umgegliedert werden können"},
    {102, u"10.", 224, u"Porez na dobit koji se odnosi na stavke koje je moguće reklasificirati u dobit ili gubitak",
     u"Income tax relating to items that may be reclassified to profit or loss",
     u"Gewinnsteuer auf Posten, die in den Gewinn oder Verlust umgegliedert werden können"},
    {103, u"V.", 225, u"NETO OSTALA SVEOBUHVATNA DOBIT ILI GUBITAK (AOP 207+214)",
     u"NET OTHER COMPREHENSIVE INCOME OR LOSS (207+214)",
     u"SONSTIGES ERGEBNIS NETTO (207+214)"},
    {104, u"VI.", 226, u"UKUPNA SVEOBUHVATNA DOBIT ILI GUBITAK RAZDOBLJA (AOP 205+225)",
     u"TOTAL COMPREHENSIVE INCOME OR LOSS FOR THE PERIOD (205+225)",
     u"GESAMTERGEBNIS DER PERIODE (205+225)"},
    {105, u"", 0, u"DODATAK Izvještaju o ostaloj sveobuhvatnoj dobiti (popunjava poduzetnik koji sastavlja konsolidirani godišnji financijski izvještaj)",
     u"APPENDIX to the statement of other comprehensive income (to be filled in by undertakings that draw up consolidated annual financial statements)",
     u"ANHANG zur Gesamterfolgsrechnung (von Unternehmern auszufüllen, die einen konsolidierten Jahresabschluss aufstellen)"},
    {106, u"VI.", 227, u"SVEOBUHVATNA DOBIT ILI GUBITAK RAZDOBLJA (AOP 228+229)",
     u"COMPREHENSIVE INCOME OR LOSS FOR THE PERIOD (228+229)",
     u"GESAMTERGEBNIS DER PERIODE (228+229)"},
    {107, u"1.", 228, u"Pripisana imateljima kapitala matice",
     u"Attributable to owners of the parent",
     u"Den Eigentümern des Mutterunternehmens zuzurechnen"},
    {108, u"2.", 229, u"Pripisana manjinskom (nekontrolirajućem) interesu",
     u"Attributable to minority (non-controlling) interest",
     u"Den Minderheitsanteilen (nicht beherrschenden Anteilen) zuzurechnen"},
};
// clang-format on

constexpr std::array kZbrojni = {2,  8,  10, 14, 20, 23, 31, 42, 54,  55,  56,
                                 57, 58, 60, 61, 62, 64, 68, 69, 71,  72,  73,
                                 74, 75, 76, 77, 79, 84, 85, 92, 103, 104, 106};
// These are the rows whose aop is 0 in kRedovi. Each shifts the distance between row and AOP code
// by one: the code is the row plus 126 up to row 62, plus 125 for rows 64 to 69, plus 124 for 71
// to 77, plus 123 for 79 to 81, plus 122 for 83 to 104 and plus 121 from 106. Row 54 is thus AOP
// 180, and row 104 is AOP 226.
constexpr std::array kZaglavlja = {63, 70, 78, 82, 105};
// Bold is independent of being a sum: rows 10, 14, 20 and 23 are calculated but plain, while rows
// 50 to 53 are typed in and bold. A new line has to be considered for each list separately.
constexpr std::array kPodebljani = {0,  1,  2,  8,  31, 42,  50,  51,  52,  53,  54, 55, 56,
                                    59, 60, 63, 64, 67, 70,  71,  74,  75,  78,  79, 80, 81,
                                    82, 83, 84, 85, 92, 103, 104, 105, 106, 107, 108};
// One width per column, in the order numbering (three columns), label, AOP code, note, previous
// year, current year. The layout loop indexes this array up to rdg::Stupaca, so the two lengths
// must agree.
constexpr std::array kSirine = {30, 30, 30, 250, 60, 60, 110, 110};

// The shared background of the label and code columns, the title rows, the sums and the headings,
// which sets them apart from cells open for typing.
constexpr Rgb kBez{236, 233, 216};
// The text colour of the calculated amounts.
constexpr Rgb kSiva{131, 131, 131};

// N is deduced, so one search serves the row lists of different lengths. It is a linear search and
// does not depend on the lists being sorted.
template <size_t N>
bool ima(const std::array<int, N>& a, int v) {
    return std::find(a.begin(), a.end(), v) != a.end();
}

// The numbering column of a line: Roman numerals and capitals in 0, Arabic
// numerals in 1, small letters in 2.
int stupacOznake(const QString& oznaka) {
    // The empty numbering of a heading row has to be caught first, because the tests below read
    // the first character.
    if (oznaka.isEmpty()) return 0;
    // The first character decides alone: "10." goes to column 1 just as "1." does, and "a)" goes
    // to column 2. What is neither digit nor small letter, such as "XVIII.", falls through to
    // column 0.
    if (oznaka[0].isDigit()) return 1;
    if (oznaka[0].isLower()) return 2;
    return 0;
}

// No length is passed, so the text must end with a zero character; the literals in this file do.
QString tekst(const char16_t* t) {
    return QString::fromUtf16(t);
}

}  // namespace

// The span is a view of the constant table, so it stays valid for the whole run and the caller
// frees nothing. The entries stand in row order without gaps from 2 to 108: entry i describes row
// i + 2.
std::span<const RedRdg> redoviRdg() {
    return kRedovi;
}
// The list behind this holds exactly the rows that IzracunStupcaRdg and IzracunMSFI write. A row
// given a formula there must be added to it too, or the user could type into a cell that the next
// calculation overwrites.
bool jeZbrojniRedRdg(int red) {
    return ima(kZbrojni, red);
}
// A heading has no AOP code and takes no amounts. Rows outside the table, the two title rows among
// them, give false.
bool jeZaglavljeRdg(int red) {
    return ima(kZaglavlja, red);
}

// Sets the size, the numbering, the AOP codes, the spans and the rules, but writes no label text.
// That comes from rdg_popuni_jezikom, which places each label in the column where the span made
// here begins, so this function has to run first.
void rdg_popuni(SheetGrid& s) {
    Grid& g = s.grid();
    g.beginUpdate();
    g.setColCount(rdg::Stupaca);
    // The last line of kRedovi is row 108, so rdg::Redaka must be at least 109; the amount arrays
    // below are sized by it as well.
    g.setRowCount(rdg::Redaka);
    g.setFixedCols(rdg::FiksnihStupaca);
    g.setFixedRows(rdg::FiksnihRedaka);
    // Two decimals, the same number to which upisi rounds a result before writing it.
    g.setFloatFormat(QStringLiteral("%.2n"));
    for (int c = 0; c < rdg::Stupaca; ++c) g.setColWidth(c, kSirine[c]);
    g.setCell(0, 1, QStringLiteral("1"));
    // Row 1 numbers the columns as the reader sees them. Grid columns 0 to 3 count together as
    // column 1, so grid column 4 becomes 2 and grid column 7 becomes 5.
    for (int c = 4; c <= 7; ++c) g.setCell(c, 1, QString::number(c - 2));
    // Spans of an earlier filling are dropped first, so that running the layout again starts from
    // none.
    s.clearSpans();
    // The title and its number stretch over the four columns that numbering and label share.
    s.setSpan(0, 0, 4);
    s.setSpan(0, 1, 4);
    for (const RedRdg& r : kRedovi) {
        const QString oznaka = tekst(r.oznaka);
        const int stupac = stupacOznake(oznaka);
        // A heading has neither numbering nor code: its text takes columns 0 to 3 whole, and the
        // AOP cell stays unwritten instead of showing 0.
        if (r.aop == 0) {
            s.setSpan(0, r.red, 4);
            continue;
        }
        // The numbering goes one column further right for each level, which gives the indentation:
        // "III." in column 0, "1." in column 1, "a)" in column 2.
        g.setCell(stupac, r.red, oznaka);
        g.setCell(4, r.red, QString::number(r.aop));
        // The label stands after its numbering and spans to column 3.
        const int od = std::min(stupac + 1, 3);
        // With "I." the label starts in column 1 and spans three columns; with "1." it starts in
        // column 2 and spans two. With "a)" it starts in column 3, a single column that needs no
        // span.
        if (od < 3) s.setSpan(od, r.red, 4 - od);
    }
    g.endUpdate();

    std::vector<CellRule> pravila;
    const int zadnji = rdg::Redaka - 1;
    // The rules overlap on purpose, going from general to particular. This one colours the label
    // and code columns for the full height, and later ones refine parts of the sheet, so a new
    // rule has to be placed with regard to those around it.
    pravila.push_back({.range = CellRange::rows(0, zadnji, 0, 4), .background = kBez});
    pravila.push_back(
        {.range = CellRange::rows(0, 1), .background = kBez, .align = CellAlign::Center});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 4, 5), .align = CellAlign::Center});
    // Opens the note and both year columns for typing on every row below the titles. The rules for
    // sums and headings further down close their own rows again, which is why they follow this
    // one.
    pravila.push_back({.range = CellRange::rows(2, zadnji, 5, 7), .canEdit = true});
    pravila.push_back({.range = CellRange::rows(2, zadnji, 6, 7),
                       .align = CellAlign::Right,
                       .displayFormat = QStringLiteral("%.2n")});
    // The number editor starts at row 3 because row 2 is a sum and is not typed into.
    pravila.push_back({.range = CellRange::rows(3, zadnji, 6, 7), .editor = CellEditor::Float});
    // Just the two year columns are closed here, so the note number beside a sum can still be
    // typed.
    for (int red : kZbrojni)
        pravila.push_back({.range = CellRange::rows(red, red, 6, 7),
                           .canEdit = false,
                           .background = kBez,
                           .foreground = kSiva});
    // No column range is given, unlike for the sums, so a heading is closed for notes as well as
    // for amounts. The empty display format takes the place of the two-decimal format set for the
    // year columns.
    for (int red : kZaglavlja)
        pravila.push_back({.range = CellRange::rows(red, red),
                           .canEdit = false,
                           .background = kBez,
                           .displayFormat = QString()});
    // Adds weight alone; rows that are also sums or headings have their colours and editing set by
    // the rules above.
    for (int red : kPodebljani)
        pravila.push_back({.range = CellRange::rows(red, red), .bold = true});
    s.setRules(std::move(pravila));
}

// Writes the column titles and line labels in the chosen language and leaves numbering, codes,
// notes and amounts alone. Each language writes to the same cells, so switching overwrites the
// previous texts completely and needs no clearing.
void rdg_popuni_jezikom(SheetGrid& s, int jezik) {
    Grid& g = s.grid();
    // The first index is the language and the second the title. The order Croatian, English,
    // German must match the values that j takes below.
    const char16_t* const naslovi[3][5] = {
        {u"Naziv pozicije", u"AOP oznaka", u"Rbr. bilješke", u"Prethodna godina", u"Tekuća godina"},
        {u"Position", u"EDP", u"No.", u"Previous year", u"Current year"},
        {u"Bezeichnung", u"EDV", u"Nr. Erläuter.", u"Vorjahr", u"Laufendes Jahr"}};
    // 2 selects English and 3 German; every other value, 1 and 0 included, gives Croatian, so j
    // stays within the three rows of titles.
    const int j = jezik == 2 ? 1 : jezik == 3 ? 2 : 0;
    g.beginUpdate();
    g.setCell(0, 0, tekst(naslovi[j][0]));
    // Title 0 belongs to the joined columns 0 to 3, so column 4 takes title 1 and column 7 takes
    // title 4.
    for (int c = 4; c <= 7; ++c) g.setCell(c, 0, tekst(naslovi[j][c - 3]));
    for (const RedRdg& r : kRedovi) {
        const char16_t* t = j == 1 ? r.en : j == 2 ? r.de : r.hr;
        // This has to give the same column as the span start in rdg_popuni. Row 2 with "I." gives
        // 1, row 3 with "1." gives 2, row 11 with "a)" gives 3, and a heading gives 0. If the two
        // differed, the label would land outside the start of its span.
        const int stupac = r.aop == 0 ? 0 : std::min(stupacOznake(tekst(r.oznaka)) + 1, 3);
        g.setCell(stupac, r.red, tekst(t));
    }
    g.endUpdate();
}

// The value 1 is not tested for by name; it reaches Croatian as the fallback of
// rdg_popuni_jezikom.
void rdg_popuni_hrvatski(SheetGrid& s) {
    rdg_popuni_jezikom(s, 1);
}
void rdg_popuni_engleski(SheetGrid& s) {
    rdg_popuni_jezikom(s, 2);
}
void rdg_popuni_njemacki(SheetGrid& s) {
    rdg_popuni_jezikom(s, 3);
}

namespace {
using Iznosi = std::array<long double, rdg::Redaka>;

// Reads one column from the first row below the titles to the last, so an array index equals its
// sheet row; the title entries stay 0. The callers finish this before they write anything, so a
// read that fails on a bad cell leaves the sums as they were.
Iznosi procitaj(const SheetGrid& s, int stupac) {
    Iznosi r{};
    for (int red = rdg::FiksnihRedaka; red < rdg::Redaka; ++red) r[red] = s.floatAt(stupac, red);
    return r;
}

// A sum is written into its cell with two decimals, and what follows reads
// that text: each result counts as its amount in cents.
void upisi(SheetGrid& s, int stupac, Iznosi& r, int red, long double iznos) {
    // The rounded amount goes back into the array, which the caller passes by reference, as well
    // as into the cell. Without that, a later formula would still use the value read before the
    // calculation, and the sheet's totals could disagree with the lines shown above them.
    r[red] = zaokruzi(iznos, 2);
    s.grid().setFloats(stupac, red, double(r[red]));
}

// Both ends are included: zbroj(r, 3, 7) adds the five rows 3 to 7, that is AOP 129 to 133. If od
// is greater than do_, the result is 0.
long double zbroj(const Iznosi& r, int od, int do_) {
    long double z = 0;
    for (int i = od; i <= do_; ++i) z += r[i];
    return z;
}
}  // namespace

// Calculates one column from its typed rows. The order of the lines matters, because the array
// starts with the old sums: a total written before its subtotals would take their previous values.
// With 100, 50 and 25 in rows 11 to 13, row 10 becomes 175, and row 8 then adds that 175. The rows
// for discontinued and total operations, apart from row 64, are left to IzracunMSFI.
void IzracunStupcaRdg(SheetGrid& s, int c) {
    Iznosi r = procitaj(s, c);
    upisi(s, c, r, 2, zbroj(r, 3, 7));
    upisi(s, c, r, 10, zbroj(r, 11, 13));
    upisi(s, c, r, 14, zbroj(r, 15, 17));
    upisi(s, c, r, 20, r[21] + r[22]);
    upisi(s, c, r, 23, zbroj(r, 24, 29));
    // Takes the subtotals 10, 14, 20 and 23 and not the lines beneath them, so nothing counts
    // twice. It stands after row 23 for that reason, although row 8 comes earlier on the sheet.
    upisi(s, c, r, 8, r[9] + r[10] + r[14] + r[18] + r[19] + r[20] + r[23] + r[30]);
    upisi(s, c, r, 31, zbroj(r, 32, 41));
    upisi(s, c, r, 42, zbroj(r, 43, 49));
    // Total revenues also take in the profit shares typed into rows 50 and 51; the loss shares in
    // rows 52 and 53 go to total expenses in the next line, entered as positive amounts.
    upisi(s, c, r, 54, r[2] + r[31] + r[50] + r[51]);
    upisi(s, c, r, 55, r[8] + r[42] + r[52] + r[53]);
    upisi(s, c, r, 56, r[54] - r[55]);
    // Row 56 keeps the sign, while rows 57 and 58 show the same result as a profit or a loss
    // without one. Revenues of 500 and expenses of 620 give -120 in row 56, 0 in row 57 and 120 in
    // row 58. Equal totals are not a loss and leave all three at 0.
    const bool gubitak = r[55] > r[54];
    upisi(s, c, r, 57, gubitak ? 0 : r[54] - r[55]);
    upisi(s, c, r, 58, gubitak ? r[55] - r[54] : 0);
    upisi(s, c, r, 60, r[56] - r[59]);
    // The test is made again after tax, since tax can turn a profit into a loss: 10 in row 56 and
    // a tax of 25 in row 59 give -15 in row 60, 0 in row 61 and 15 in row 62. With -120 and a tax
    // of 30, the loss grows to 150.
    const bool gubitakRazdoblja = r[59] > r[56];
    upisi(s, c, r, 61, gubitakRazdoblja ? 0 : r[56] - r[59]);
    upisi(s, c, r, 62, gubitakRazdoblja ? r[59] - r[56] : 0);
    // IzracunMSFI writes this row again with the same formula, but skips it when rows 65 and 66
    // are both zero; the 0 for that case comes from here.
    upisi(s, c, r, 64, r[65] - r[66]);
    // Adds the two typed shares, owners of the parent and minority interest. The result is not
    // compared with the profit calculated in row 60.
    upisi(s, c, r, 79, r[80] + r[81]);
    upisi(s, c, r, 84, zbroj(r, 86, 90) + zbroj(r, 93, 101));
    // The tax in row 91, like that in row 102 for the next sum, is added as it stands. It reduces
    // the sum just when it is typed with a minus: 100 in row 86 and -18 in row 91 give 82.
    upisi(s, c, r, 85, zbroj(r, 86, 91));
    upisi(s, c, r, 92, zbroj(r, 93, 102));
    upisi(s, c, r, 103, r[85] + r[92]);
    // Row 83, the profit or loss that opens this statement, is a typed row and is not carried over
    // from row 60. Row 103 must be ready by now, as it is the other half of the total.
    upisi(s, c, r, 104, r[83] + r[103]);
    upisi(s, c, r, 106, r[107] + r[108]);
}

// Calculates discontinued operations (rows 64 to 69) and total operations (rows 71 to 77) for both
// years. It relies on row 56 as it stands in the sheet, so the column sums have to be written
// beforehand.
void IzracunMSFI(SheetGrid& s) {
    // Both years are read before the first write, so a bad cell in the current year cannot leave
    // the previous year already recalculated.
    const Iznosi prethodna = procitaj(s, rdg::Prethodna);
    const Iznosi tekuca = procitaj(s, rdg::Tekuca);
    for (int c : {rdg::Prethodna, rdg::Tekuca}) {
        Iznosi r = c == rdg::Prethodna ? prethodna : tekuca;
        // With no profit and no loss typed for discontinued operations, the dependent rows are set
        // to zero, which also removes results left from an earlier entry. Both cells must be zero:
        // 30 in each gives a difference of 0 as well, yet goes through the full calculation. The
        // tax in row 67 is typed and is not reset.
        if (r[65] == 0 && r[66] == 0) {
            for (int red : {68, 69, 71, 72, 73, 74, 75, 76, 77}) upisi(s, c, r, red, 0);
            continue;
        }
        upisi(s, c, r, 64, r[65] - r[66]);
        // The sign of row 64 decides which of the two rows is filled, so row 64 has to be written
        // first. A loss of 30 without tax makes row 64 -30, and row 69 becomes 0 - (-30) = 30,
        // with 0 in row 68. A profit of 50 with a tax of 9 puts 41 into row 68 and 0 into row 69.
        upisi(s, c, r, 69, r[64] < 0 ? r[67] - r[64] : 0);
        upisi(s, c, r, 68, r[64] < 0 ? 0 : r[64] - r[67]);
        // From here on, continuing and discontinued operations are joined. Row 56 at 100 and row
        // 64 at -30 give 70.
        upisi(s, c, r, 71, r[64] + r[56]);
        upisi(s, c, r, 72, r[71] >= 0 ? r[71] : 0);
        upisi(s, c, r, 73, r[71] >= 0 ? 0 : r[71]);
        // Adds the two typed taxes, rows 59 and 67. With 18 and 0 the total tax is 18, and row 75
        // becomes 70 - 18 = 52.
        upisi(s, c, r, 74, r[67] + r[59]);
        upisi(s, c, r, 75, r[71] - r[74]);
        upisi(s, c, r, 76, r[75] >= 0 ? r[75] : 0);
        // The operands are swapped against row 75, so the loss comes out positive: 71 at -40 and
        // 74 at 5 give -45 in row 75 and 45 here.
        upisi(s, c, r, 77, r[75] >= 0 ? 0 : r[74] - r[71]);
    }
}

// Called after a cell was changed. Which calculations run depends on both the column and the row
// of the edit.
void sg_rdgCellValidate(SheetGrid& s, int stupac, int red) {
    // IzracunMSFI takes these five rows as its input: the result before tax, both taxes, and the
    // profit and loss of discontinued operations. An edit of another row runs the column sums
    // alone.
    const bool msfi = red == 56 || red == 59 || red == 65 || red == 66 || red == 67;
    const bool obaStupca = (stupac == rdg::Prethodna || stupac == rdg::Tekuca) && msfi;
    // A bad cell of either column stops everything before the first sum.
    if (obaStupca) {
        // The amounts returned are not used; the two calls are there to fail early. IzracunMSFI
        // needs both years, but the column sums below already write one of them, so its own
        // reading would notice a bad cell in the other year too late.
        procitaj(s, rdg::Prethodna);
        procitaj(s, rdg::Tekuca);
    }
    // The previous-year column has its own call; an edit in whichever other column, the note
    // included, takes the second branch.
    if (stupac == rdg::Prethodna)
        Izracun_4(s);
    else
        Izracun_5(s);
    // Stays last, because it reads row 56, which belongs to the column sums. Run before them, it
    // would add up total operations from the result before the edit.
    if (obaStupca) IzracunMSFI(s);
}

}  // namespace veltrano::gfi
