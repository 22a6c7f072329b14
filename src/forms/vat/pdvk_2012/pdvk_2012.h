#pragma once

#include <QString>
#include <QStringList>

#include "common/obrazac/opis_obrasca.h"
#include "common/xml/value_source.h"
#include "forms/vat/pdv_redci.h"
#include "platform/controls/registry.h"

namespace veltrano {
namespace report {
class Report;
}
}  // namespace veltrano

// The annual VAT calculation PDV-K of 2012 and 2013, a window of its own:
// the header, lines I to VI with their entries at two rates, line VII, the
// ".pdk" document, the e-filing document of the chosen version and the print.
namespace veltrano::vat {

inline constexpr int kFormaPdvk2012 = 18;

// The version of the form: 0 for 2012, 1 for 2013.
int VerzijaPdvk2012(const xml::ValueSource& polja);

class Pdvk2012 : public MotorStranice {
    Q_OBJECT
public:
    explicit Pdvk2012(ControlRegistry& kontrole, QObject* parent = nullptr);

    void Izracun_pdvk_ukupno();
    void dokumentProcitan() override;
    // The captions of lines II.1 and III.1 follow the version.
    void cb_pdv_godinaChange();

private:
    EditControl& tekst(const QString& ime) const;
    void godina();
    void oznakaVremena();
    void iskljuci(const QString& polje, const QStringList& druga);

    ControlRegistry& kontrole_;
    RedciPdvStari* redci_;
};

// The checks before the export, each a message that stops it.
QStringList KontrolaPdvk2012(const xml::ValueSource& polja);
// The e-filing document of the chosen version under its proposed name; the
// document is checked against that version's schema. Throws veltrano::Error
// when the template is missing or the schema refuses the document.
XmlDatoteka XmlPdvk2012(const xml::ValueSource& polja);
// The document without the schema's check (the tests compare it whole).
XmlDatoteka IzradiXmlPdvk2012(const xml::ValueSource& polja);
// The schema of each version, relative to the schema folder.
QString ShemaPdvk2012(int verzija);
// The proposed name of the document, the XML and the PDF: "PDV-K", the
// taxpayer and the year of the period, "_" and its month.
QString NazivPdvk2012(const ControlRegistry& kontrole);

OpisStranice OpisPdvk2012();

}  // namespace veltrano::vat
