#include "common/okvir.h"

#include <array>

#include "platform/grid/grid.h"

namespace veltrano {
namespace {
constexpr size_t kUobicajeni = 14;
constexpr std::array<GumbOkvira, 20> kGumbi = {{
    {Radnja::Novi, u"bt_novi", u"miNovi", u"Novi"},
    {Radnja::Otvori, u"bt_otvori", u"miOtvori", u"Otvori"},
    {Radnja::Spremi, u"bt_spremi", u"miSpremi", u"Spremi"},
    {Radnja::SpremiKao, u"bt_spremi_kao", u"miSpremiKao", u"Spremi kao ..."},
    {Radnja::Ispis, u"bt_ispis", u"miIspis", u"Ispiši"},
    {Radnja::Pdf, u"bt_pdf", u"miPdf", u"Ispiši u PDF"},
    {Radnja::Xml, u"bt_xml", u"miXML", u"Izradi xml dokument za eporeznu"},
    {Radnja::Klijenti, u"bt_klijenti", u"miKlijenti", u"Ubaci osnovne podatke obveznika"},
    {Radnja::Servis, u"bt_servis", u"miServis", u"Ubaci osnovne podatke servisa"},
    {Radnja::BrisiIznos, u"bt_brisi_iznos", u"miObrisiIznose", u"Briši iznose"},
    {Radnja::Nazad, u"bt_nazad", u"miNazad", u"Idi na prethodnu stranicu"},
    {Radnja::Naprijed, u"bt_naprijed", u"miNaprijed", u"Idi na iduću stranicu"},
    {Radnja::Pomoc, u"bt_pomoc", u"miPomoc", u"Pomoć"},
    {Radnja::Izlaz, u"bt_izlaz", u"miIzlaz", u"Izlaz"},
    {Radnja::Gore, u"bt_gore", u"miGore", u"Vrh tablice"},
    {Radnja::Dolje, u"bt_dolje", u"miDolje", u"Dno tablice"},
    {Radnja::TekPrethodna, u"bt_tek_prethodna", u"miTekPrethodna", u"TekPret"},
    {Radnja::Fina, u"bt_fina", u"miFina", u"Izvezi u FINA-u"},
    {Radnja::Xls, u"bt_xls", u"", u"XLS"},
    {Radnja::Kontrola, u"bt_kontrola", u"miKontrola", u"Kontrola"},
}};
}  // namespace

std::span<const GumbOkvira> gumbiOkvira() {
    return std::span<const GumbOkvira>(kGumbi).first(kUobicajeni);
}

const GumbOkvira& gumbOkvira(Radnja radnja) {
    return kGumbi[static_cast<size_t>(radnja)];
}

int sljedecaStranica(int brojStranica, int aktivna, int zaustavi) {
    return brojStranica != aktivna + zaustavi && aktivna + 1 < brojStranica ? aktivna + 1 : aktivna;
}

int prethodnaStranica(int aktivna) {
    return aktivna > 0 ? aktivna - 1 : aktivna;
}

namespace {
int trazi(Grid& g, int stupac, const QString& tekst, Grid::FindOptions opcije) {
    g.setCurrentCell(stupac, g.currentRow());
    const Grid::CellPos pos = g.findFirst(tekst, opcije | Grid::MatchFull | Grid::InCurrentCol);
    if (!pos.found()) return 0;
    g.setCurrentCell(stupac, pos.row);
    return pos.row;
}
}  // namespace

int TraziBrReda(Grid& g, int stupac, const QString& tekst) {
    return trazi(g, stupac, tekst, Grid::MatchRegular);
}

int TraziBrRedaSDna(Grid& g, int stupac, const QString& tekst) {
    return trazi(g, stupac, tekst, Grid::MatchRegular | Grid::Backward);
}

QString naslovZatvaranja() {
    return QStringLiteral("Zatvaranje");
}
QString pitanjeZatvaranja() {
    return QStringLiteral(
        "Ako želite zatvoriti program, kliknite na OK, ako ne želite kliknite na CANCEL.");
}
QString naslovSpremanjaIzmjena() {
    return QStringLiteral("Spremi izmjene");
}
QString pitanjeSpremanjaIzmjena() {
    return QStringLiteral(
        "Ako želite sačuvati izmjene, kliknite na OK, ako ne želite kliknite na CANCEL.");
}

}  // namespace veltrano
