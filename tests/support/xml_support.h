#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "common/xml/value_source.h"

namespace veltrano::test {

// A form's controls and grids as a table, standing in for the form in the
// tests of XML exports.
class ValueTable : public xml::ValueSource {
public:
    ValueTable& edit(const QString& name, const QString& text);
    ValueTable& amount(const QString& name, const QString& text);
    ValueTable& date(const QString& name, const QString& text);
    ValueTable& memo(const QString& name, const QString& text);
    ValueTable& check(const QString& name, bool checked);
    ValueTable& radio(const QString& name, int index, const QString& text);
    ValueTable& other(const QString& name, ControlKind kind, const QString& text = {});
    ValueTable& grid(const QString& name, const QList<QStringList>& rows);

    xml::ControlValue control(const QString& name) const override;
    QList<QStringList> gridRows(const QString& name) const override;

private:
    QHash<QString, xml::ControlValue> controls_;
    QHash<QString, QList<QStringList>> grids_;
};

// Validates a document against an official schema with libxml2's xmllint.
// Returns the findings; empty when the document is valid. The one known
// fault of ObrazacPDV v10-0 (its IBAN pattern, which rejects every real IBAN)
// is not a finding.
QStringList schemaFindings(const QByteArray& xml, const QString& schema);

// Checks that a document is well-formed XML; returns libxml2's findings.
QStringList wellFormedFindings(const QByteArray& xml);

// The official schemas the program ships (data/xsd of the source tree).
QString schemaDir();

// Masks the volatile parts of a document: the identifier and the creation
// time of its metadata.
QByteArray maskVolatile(const QByteArray& xml);

// The text of a golden file, to compare a written document with. With
// VELTRANO_GOLDEN set in the environment the document first becomes the new
// golden file. A golden file that cannot be read gives a text saying so.
QString goldenText(const QByteArray& document, const QString& path);

}  // namespace veltrano::test
