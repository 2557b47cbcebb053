// Reading a presentation file into the viewer's tree: a diskette file line by line, or an
// Internet file (a ZIP archive) unpacked into a private folder of its own and read from the
// "<SUBREG" lines of its XML document. Each record the viewer shows becomes a node under the
// last node of its parent type. It also reads one record back for the field grid and the
// records for the listing.
#pragma once

#include "dll/lupa/clsVisor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lupa
{

struct NodoVisor {
    std::string strClave;      // "K_" and its number in file order
    std::string strTexto;      // description: content value
    std::string strClavePadre; // "" for a top-level node
    int64_t lngPosicion = 0;   // 1-based byte position of the record's line in the file read
};

// A node as the load makes it, handed on at once: a caller that builds its own tree keeps no
// copy of every node's texts and keys beside it.
struct NodoLeido {
    int64_t lngNumero = 0;     // 1, 2, ... in file order: the key is "K_" and the number
    int64_t lngPadre = 0;      // the parent's number, 0 for a top-level node
    int64_t lngPosicion = 0;   // 1-based byte position of the record's line in the file read
    std::string_view strTexto; // description: content value; valid during the call only
};

class CargadorArbol
{
  public:
    explicit CargadorArbol(clsVisor& visor);
    ~CargadorArbol();
    CargadorArbol(const CargadorArbol&) = delete;
    CargadorArbol& operator=(const CargadorArbol&) = delete;

    // Bytes read and the file's length; false cancels the load, keeping what was made.
    using Progreso = std::function<bool(int64_t p_lngLeidos, int64_t p_lngTotal)>;
    // Loads `p_strRuta` (remembered in the viewer's settings); the nodes made. A missing file
    // or one that cannot be unpacked gives no nodes.
    std::vector<NodoVisor> Cargar(const std::string& p_strRuta, const Progreso& p_progreso = {});
    // The same load, each node handed to `p_alNodo` as it is made. False when the file was
    // refused after some nodes were handed: those are then no tree of the file.
    using AlNodo = std::function<void(const NodoLeido& p_Nodo)>;
    bool booCargar(const std::string& p_strRuta, const AlNodo& p_alNodo, const Progreso& p_progreso = {});
    bool booFicheroInternet() const { return m_booFicheroInternet; }
    // The file the records are read from: the unpacked XML file or the diskette file.
    const std::string& strFicheroLectura() const { return m_strFicheroLectura; }
    // The record whose line starts at `p_lngPosicion`.
    std::string strLeerRegistro(int64_t p_lngPosicion) const;
    // Every record line of the file read, in order, that the viewer shows.
    std::vector<std::string> Registros() const;
    // Removes the unpacked file and the unpacking folder.
    void BorrarFicheroDescomprimido();
    // The record held in an XML subrecord line: the text between the first ">" and the next "<".
    static std::string strRegistroXML(const std::string& p_strLinea);
    // True when the path's extension is the Internet mask's, without case.
    bool booEsInternet(const std::string& p_strRuta) const;

  private:
    // The record of a line as read: UTF-8 text, Windows-1252 otherwise; XML lines unwrapped.
    std::string Registro(std::string_view linea) const;

    clsVisor& m_visor;
    bool m_booFicheroInternet = false;
    std::string m_strFicheroLectura;
    std::string m_strCarpetaTemporal;
};

} // namespace lupa
