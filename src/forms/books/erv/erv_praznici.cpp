/*
 * Supplies the month's holidays from a yearly text list on disk, downloading the list when the
 * disk has none. PrazniciUcitaj drives it, and a downloaded answer has to pass
 * PopisPraznikaIspravan before PreuzmiPraznike gives it the list's name.
 */
#include "forms/books/erv/erv_praznici.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/usluge.h"
#include "common/verzija.h"
#include "forms/books/erv/erv.h"
#include "platform/base/error.h"
#include "platform/text/text.h"

namespace veltrano::erv {

bool PopisPraznikaIspravan(const QStringList& linije, int godina) {
    static const QRegularExpression redak(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\t(.*\\S.*)$"));
    int praznika = 0;
    for (const QString& l : linije) {
        if (l.trimmed().isEmpty()) continue;
        const QRegularExpressionMatch m = redak.match(l);
        // The pattern alone would accept 31.2., so QDate decides whether the day exists in that
        // year.
        if (!m.hasMatch() || m.captured(3).toInt() != godina ||
            !QDate(godina, m.captured(2).toInt(), m.captured(1).toInt()).isValid())
            return false;
        ++praznika;
    }
    return praznika > 0;
}

bool PreuzmiPraznike(int godina) {
    const QString datoteka = QString::number(godina) + QStringLiteral(".txt");
    const QString adresa = AdresaPreuzimanja(datoteka);
    if (adresa.isEmpty() || !ProvjeriInternet()) return false;
    ErvMapa();
    const QString put = PutPraznika(godina);
    // The answer lands beside the list and becomes the list only when it is one.
    const QString privremena = put + QStringLiteral(".preuzimanje");
    if (!GetInetFile(adresa, privremena)) return false;
    bool ispravan = false;
    try {
        ispravan = PopisPraznikaIspravan(text::readCp1250Lines(privremena), godina);
    } catch (const Error&) {
        ispravan = false;
    }
    // QFile::rename does not overwrite: if the list has appeared in the meantime, that file stays
    // and the download is dropped.
    if (!ispravan || !QFile::rename(privremena, put)) {
        QFile::remove(privremena);
        return false;
    }
    return true;
}

bool ObrazacErv::PrazniciUcitaj() {
    praznici_ = {};
    const QString put = PutPraznika(godina_);
    // A list that is neither on disk nor obtainable counts as success with no holidays; false is
    // kept for a list that exists but fails to read.
    if (!QFileInfo::exists(put) && !PreuzmiPraznike(godina_)) return true;
    try {
        praznici_ = erv::PrazniciMjeseca(text::readCp1250Lines(put), godina_, mjesec_);
    } catch (const Error& e) {
        javi(e.message());
        return false;
    }
    return true;
}

}  // namespace veltrano::erv
