// An INI document read once into memory, read and changed there, and written once, under the
// rules of the Windows profile functions. The profile functions (Ini.h) are built on it, so a
// caller that reads or writes many keys of one file opens it once instead of once per key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma
{

// `s` without the blanks around it that a value loses when it is read back (spaces, tabs, CR,
// VT, FF, Ctrl-Z), so that a caller can keep a value as the file will return it.
std::string RecortarBlancosIni(std::string_view s);

// The rules, in one place:
// - a line "[name]" opens a section; "name=value" is a key; a line without "=" is no key
//   (it is kept, and listed by Lineas, but never read as a key); a line starting with ';'
//   is a comment; lines before the first section belong to no section;
// - section and key names compare without case (IgualesSinCaso) and lose their surrounding
//   blanks (space, tab, CR, VT, FF, Ctrl-Z), as do values; the first of two equal sections
//   or keys is the one read and written;
// - on disk: Windows-1252, or UTF-8 / UTF-16 when the file opens with a byte-order mark (the
//   file keeps its coding when written); CR, LF and CR LF all end a line; written with CR LF;
// - every line a change does not touch is written back as it was read.
// Costs: opening and saving are linear in the file; a read or write of one key takes constant
// time (a section's key index is built on its first look-up). No member throws: failures
// answer false, nullopt or empty. A moved-from document may only be assigned or destroyed.
class DocumentoIni
{
  public:
    // An empty document with no file: Guardar(fichero) gives it one.
    DocumentoIni();
    ~DocumentoIni();
    DocumentoIni(DocumentoIni&&) noexcept;
    DocumentoIni& operator=(DocumentoIni&&) noexcept;
    DocumentoIni(const DocumentoIni&) = delete;
    DocumentoIni& operator=(const DocumentoIni&) = delete;

    // Reads and parses the file once. A bare name (no folder) is looked up in the Windows
    // folder (CarpetaWindows), as the profile functions do; an existing file is found whatever
    // the case of its name. A missing file gives an empty document that Guardar creates; a file
    // that exists but cannot be read gives an empty document that Guardar refuses to write.
    static DocumentoIni Abrir(const std::string& fichero);
    // Parses bytes as they would stand on disk; the document has no file.
    static DocumentoIni DesdeBytes(std::string_view bytes);

    // The path Guardar writes ("" for a document without file).
    const std::string& Ruta() const;
    // False when the file existed but could not be read.
    bool Legible() const;

    // Section names in file order, as spelled in the file (a name written twice is listed twice;
    // only the first is read and written).
    std::vector<std::string> Secciones() const;
    bool ExisteSeccion(std::string_view seccion) const;
    // A key's value, trimmed and with one pair of surrounding quotes (" or ') dropped; nullopt
    // when the section or the key is missing.
    std::optional<std::string> Valor(std::string_view seccion, std::string_view clave) const;
    // The key names of a section in file order (lines with "=" and a name).
    std::vector<std::string> Claves(std::string_view seccion) const;
    // The lines of a section as GetPrivateProfileSection gives them: "key=value" (both
    // trimmed, quotes kept) for keys, other lines trimmed; comments and blank lines skipped.
    std::vector<std::string> Lineas(std::string_view seccion) const;

    // Sets a key, adding the section (at the end) and the key (after the section's last
    // non-blank line) when missing; the key keeps the spelling it has in the file. False, and
    // nothing changes, for an empty section or key name, a key holding "=", or a line break in
    // any of them: such text would read back as other keys.
    bool Escribir(std::string_view seccion, std::string_view clave, std::string_view valor);
    // Removes a key (the first of the name) or a whole section; removing what is missing is
    // no change. False, and nothing changes, for a name Escribir refuses.
    bool BorrarClave(std::string_view seccion, std::string_view clave);
    bool BorrarSeccion(std::string_view seccion);
    // True when something changed since the document was read or last saved.
    bool Cambiado() const;

    // The whole document as it would be written; nullopt when a character lacks a byte in the
    // file's code page.
    std::optional<std::string> Bytes() const;
    // Writes the document to its file when it changed (true, and nothing written, when it did
    // not). Writes through a temporary file in the same folder and a rename, so the file on
    // disk is whole before and after; the file keeps its permissions; a read-only or
    // unreadable file, or something that is no file, is never written over.
    bool Guardar();
    // Writes the document to `fichero` (a bare name as in Abrir), whether or not it changed,
    // with the same safety; that becomes the document's file.
    bool Guardar(const std::string& fichero);

  private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

} // namespace plataforma
