#pragma once

#include <QString>
#include <QStringList>

namespace veltrano {

// An INI file as Windows reads and writes it: "[section]" lines followed by
// "key=value" lines, section and key names compared without regard to case,
// blanks around names and values ignored, the first of two equal keys winning.
// Lines that are not touched keep their text and order; a new key goes to the
// end of its section and a new section to the end of the file. The file is in
// code page 1250 with CR LF line ends and is written in one safe write.
class IniFile {
public:
    IniFile() = default;
    // Reads the file; a missing file is an empty INI. Throws veltrano::Error
    // when the file exists but cannot be read.
    explicit IniFile(const QString& path);

    static IniFile fromText(const QString& text);

    const QString& path() const { return path_; }
    // Writes the whole file to path() (or to another path). Throws veltrano::Error.
    void save() const;
    void saveAs(const QString& path) const;
    // The file's text, lines ended by CR LF.
    QString text() const;

    // The stored value; a null string when the section or the key is missing.
    QString value(const QString& section, const QString& key) const;
    // The stored value, or the default when the key is missing or its value is empty.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Sets a value, adding the key or the section when missing. Throws
    // veltrano::Error, leaving the file unchanged, when a name or the value
    // holds a line break or a character without a CP1250 byte.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Section names and the keys of one section, in file order.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

private:
    // Index of the header line of a section, or -1.
    qsizetype findSection(const QString& section) const;
    // Index of a key's line within the section that starts at a header, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;
    // One past the last line of the section that starts at a header.
    qsizetype sectionEnd(qsizetype header) const;

    QString path_;
    QStringList lines_;
};

}  // namespace veltrano
