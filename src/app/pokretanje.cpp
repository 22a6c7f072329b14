#include "app/pokretanje.h"

#include <array>

namespace veltrano {
namespace {
constexpr std::array<ZajednickiProzor, 16> kProzori = {{
    {u"Registr", u"TRegistr", u"Veltrano "},
    {u"fr_poruke", u"Tfr_poruke", u"Poruke"},
    {u"fPodaci", u"TfPodaci", u"Osnovne postavke"},
    {u"fr_baza", u"Tfr_baza", u"Baza klijenata"},
    {u"frmProgress", u"TfrmProgress", u"Napredovanje"},
    {u"fr_tablice", u"Tfr_tablice", u"Korisno"},
    {u"fr_misljenje", u"Tfr_misljenje", u"Mišljenje"},
    {u"frUvoz", u"TfrUvoz", u"Uvoz"},
    {u"fr_ucitavam", u"Tfr_ucitavam", u"Veltrano"},
    {u"fr_joppd_kontrole", u"Tfr_joppd_kontrole", u"Kontrole"},
    {u"fr_obrasci", u"Tfr_obrasci", u"Obrasci"},
    {u"fr_subjekti", u"Tfr_subjekti", u"Subjekti"},
    {u"fr_placa", u"Tfr_placa", u"Plaća"},
    {u"fr_stope", u"Tfr_stope", u"Koeficijent osobnog odbitka"},
    {u"fr_kamate", u"Tfr_kamate", u"Kamate"},
    {u"fr_pd_po", u"Tfr_pd_po", u"Obrazac PD-PO"},
}};
}  // namespace

std::span<const ZajednickiProzor> prozoriPokretanja() {
    return kProzori;
}

const char* verzijaPrograma() {
    return VELTRANO_VERSION;
}

}  // namespace veltrano
