#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "common/arhiva.h"
#include "common/okvir_dokument.h"
#include "common/ui/okvir_dokument_ui.h"
#include "common/ui/poruka.h"
#include "common/xml/control_value_source.h"
#include "forms/payroll/joppd/joppd_2015.h"
#include "forms/payroll/joppd/joppd_xml.h"
#include "forms/payroll/joppd/ui/joppd_2015_prozor.h"
#include "platform/base/error.h"

namespace veltrano {

void Tfr_joppd_2015_do_28_02::bt_xmlClick() {
    const OpisStranice* s = aktivnaStranicaOpis();
    if (!s || !s->xml) return;
    DatotecniDijalog& sd = dokument().sd_spremi;
    const DatotecniDijalog prije = sd;
    const auto vrati = [&] {
        sd.FileName = prije.FileName;
        sd.InitialDir = prije.InitialDir;
        sd.pitajZamjenu = prije.pitajZamjenu;
    };
    try {
        if (!dodajUpisaniRedak()) return;
        dokument().sd_spremiFilter(1);
        const XmlDatoteka d = s->xml->izradi(xml::ControlValueSource(kontrole()));
        if (!XmlOdgovaraShemi(*s->xml, d)) {
            vrati();
            return;
        }
        const QString mapa = postavkeDokumenta().mapaJoppd;
        if (!mapa.isEmpty() && QFileInfo(mapa).isDir()) sd.InitialDir = mapa;
        sd.Filter = s->xml->filter;
        sd.FileName = d.naziv;
        // An XML file of the same name is replaced only on the user's word.
        sd.pitajZamjenu = true;
        const bool napravljen = xml::spremiXml(
            d.dokument,
            [&] {
                // A name typed without extension gets the first three
                // characters of the default extension, "XML".
                const QString put = pokaziDijalog(true, sd, this);
                return put.isEmpty() ? put
                                     : putOvogSustava(saZadanomEkstenzijom(put, sd.DefaultExt));
            },
            [&](const QString& put) {
                sd.FileName = put;
                sd.pitajZamjenu = prije.pitajZamjenu;
                sd.Filter = QStringLiteral("TXT files|*.txt");
                const QString puni = QFileInfo(put).absoluteFilePath();
                QGuiApplication::clipboard()->setText(puni);
                prikaziPoruku(QStringLiteral("XML napravljen: ") + puni +
                                  QStringLiteral("\nU memoriji (clipboard) je spremljen put do XML "
                                                 "dokumenta.\nTipkovnica - \"Ctrl+V\" ili miš - "
                                                 "\"Paste\""),
                              this);
            });
        if (!napravljen) vrati();
    } catch (const Error& e) {
        vrati();
        prikaziGresku(e, this);
    }
}

void Tfr_joppd_2015_do_28_02::poveziTrajanjeOpisa() {
    const auto primijeni = [this](int ms) {
        setToolTipDuration(ms);
        for (QWidget* w : findChildren<QWidget*>()) w->setToolTipDuration(ms);
    };
    primijeni(motor().trajanjeOpisa());
    motor().postaviTrajanjeOpisa(primijeni);
}

}  // namespace veltrano
