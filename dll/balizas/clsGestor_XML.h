// The XML presentation document of an Internet presentation: the format definition is read
// once; each declaration and its record lines are appended to work files as it comes, so that
// no record stays in memory; at the end the body is read from them for its keyed digest, and
// the document, the digest in its envelope, is packed into a ZIP archive and then left as a
// plain copy at strKTBNET, each read from the work files again rather than written whole
// first. Every text is escaped; work files are removed.
#pragma once

#include "dll/anexos/clsCompresorZip.h"
#include "dll/balizas/clsCampo_XML.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace balizas
{

class clsGestor_XML
{
  public:
    clsGestor_XML();
    ~clsGestor_XML();
    clsGestor_XML(const clsGestor_XML&) = delete;
    clsGestor_XML& operator=(const clsGestor_XML&) = delete;

    bool booDesarrollo = false;         // silences "Elemento no tratado:"
    int32_t lngMaxDeclaraciones = 100;  // most declarations in one document
    int32_t lngMaxTamaño = 10000;       // most bytes of the archive
    std::string strNomRegistroP = "RP"; // section of each declaration's CMP elements
    std::string strCodigoError;         // "E1" (too many declarations), "E2" (archive too large)
    std::string strKTBNET;              // plain copy of the finished document

    bool booCargarFormato(const std::string& p_strNF);
    // p_Datos: texts keyed "K_" + counter; p_colPDF: the declaration's record lines.
    void AddDeclaracion(const plataforma::Coleccion& p_Datos, const std::vector<std::string>& p_colPDF,
                        bool p_booPresentador);
    bool booGenerarFichero(const std::string& p_strFichero, const plataforma::Coleccion& p_colDatos,
                           bool p_booPresentador);

    // The elements of a loaded section (found without case); nullptr when absent.
    const std::vector<clsCampo_XML>* Seccion(const std::string& p_strNombre) const;

    // Most record lines of one declaration: the document numbers them in 16 bits.
    static constexpr int32_t lngMaxLineasDeclaracion = 32767;

  private:
    bool DescomponerRegistro(const std::string& p_strLinea, std::vector<std::string>& p_colCampos) const;
    clsCampo_XML AgregarElementoFormato(const std::vector<std::string>& p_colCampos) const;
    // The lines of one section, its tags included (UTF-8).
    std::string EscribirSeccion(const std::string& p_strSeccion, const plataforma::Coleccion* p_Datos,
                                bool p_booCMP, const std::string& p_strHash);
    // Appends the text in the ANSI code page.
    bool booEscribir(const std::string& p_strFichero, const std::string& p_strTexto);
    // The document, or its body, as the pieces it is made of: texts and stretches of the work
    // files, read where they lie each time it is handed over (digest, archive, plain copy).
    class Documento
    {
      public:
        Documento() = default;
        // A copy takes the pieces, and reads on its own from the first byte.
        Documento(const Documento& p_objOtro) : m_colTrozos(p_objOtro.m_colTrozos) {}
        Documento& operator=(const Documento&) = delete;
        void Texto(std::string p_strTexto);
        void Tramo(const std::string& p_strFichero, uint64_t p_lngDesde, uint64_t p_lngBytes);
        void Anexar(const Documento& p_objOtro);
        uint64_t lngTamano() const;
        // Back to the first byte; Leer then hands over at most the size asked (0 at the end, -1
        // when a work file could not be read).
        bool Abrir();
        int64_t Leer(char* p_destino, size_t p_lngMaximo);
        // Every byte in order, in blocks; false when a work file could not be read.
        bool booRecorrer(const std::function<void(std::string_view)>& p_fnTrozo);
        anexos::clsCompresorZip::Flujo Flujo() const;

      private:
        struct Trozo {
            std::string texto, fichero;
            uint64_t desde = 0, bytes = 0;
        };
        std::vector<Trozo> m_colTrozos;
        size_t m_lngTrozo = 0;
        uint64_t m_lngHecho = 0;
        std::ifstream m_f;
        std::string m_strAbierto;
        uint64_t m_lngPosicion = UINT64_MAX; // where m_f stands in m_strAbierto
    };
    bool booCrearFichero(const Documento& p_objCuerpo, const std::string& p_strFichero);

    std::map<std::string, std::vector<clsCampo_XML>> m_colSecciones; // keys upper-cased
    std::string m_strFicheroDeclaraciones;
    // The record lines of every declaration, one after the other as their <SUBREG> elements,
    // and the bytes each declaration's take there.
    std::string m_strFicheroRegistros;
    std::vector<uint64_t> m_colBytesRegistros;
    bool m_booFallo = false; // a declaration could not be written: no document is made
};

} // namespace balizas
