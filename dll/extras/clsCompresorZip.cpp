// The archive object that callers keep: it hands its list to a packing step and takes the
// member names back from an unpacking step, each made for one call.
#include "dll/extras/clsCompresorZip.h"

#include "dll/extras/F_COMPRESOR.h"
#include "dll/extras/F_DESCOMPRESOR.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

namespace anexos
{

// Collects file names for one archive and later holds the names that came out of another, both in
// the same collection. Packing empties that list into a fresh F_COMPRESOR, while unpacking
// replaces it and records the target folder on success. strArchivo then joins that folder with a
// name from the list, so it is meant to follow a booDescomprimir that returned true.
clsCompresorZip::clsCompresorZip() : m_colFiles(plataforma::NuevaColeccion()) {}

void clsCompresorZip::AddFile(const std::string& p_strFile)
{
    try {
        if (m_colFiles)
            m_colFiles->Add(p_strFile);
    } catch (...) {
    }
}

bool clsCompresorZip::booComprimir(const std::string& p_strFile)
{
    try {
        F_COMPRESOR ventana;
        try {
            // Names are taken from the front and removed once handed over, so the list ends empty
            // and a second call does not pack them again.
            while (m_colFiles && m_colFiles->Count() > 0) {
                ventana.AddFile(m_colFiles->Item(1).CStr());
                m_colFiles->Remove(1);
            }
        } catch (...) {
            // the names handed over so far are still packed
        }
        ventana.strPassword(m_strPassword);
        ventana.strArchivoZip(p_strFile);
        return ventana.booComprimir();
    } catch (...) {
        return false;
    }
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino)
{
    bool correcto = false;
    try {
        // List and folder are reset before the attempt, so a failed unpacking does not leave an
        // earlier result in their place.
        m_colFiles = plataforma::NuevaColeccion();
        strCarpetaDescomprimida.clear();
        F_DESCOMPRESOR ventana;
        plataforma::Coleccion nombres;
        ventana.strCarpetaDestino(p_strCarpetaDestino);
        ventana.strPassword(m_strPassword);
        ventana.strArchivoZip(p_strFileZip);
        if (ventana.booDescomprimir(nombres)) {
            for (const auto& v : nombres)
                m_colFiles->Add(v);
            correcto = true;
        }
    } catch (...) {
        correcto = false;
    }
    if (correcto)
        strCarpetaDescomprimida = p_strCarpetaDestino;
    return correcto;
}

std::string clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) const
{
    try {
        // Numbers run from 1 to the count; others give an empty string without a message.
        if (!m_colFiles || p_lngNumArchivo < 1 || p_lngNumArchivo > m_colFiles->Count())
            return {};
        return plataforma::UnirRuta(strCarpetaDescomprimida, m_colFiles->Item(p_lngNumArchivo).CStr());
    } catch (const plataforma::ErrorVB& e) {
        plataforma::MsgBox(e.Description(), plataforma::vbInformation, "Descomprimir Archivo");
    } catch (const std::exception& e) {
        plataforma::MsgBox(e.what(), plataforma::vbInformation, "Descomprimir Archivo");
    }
    return {};
}

} // namespace anexos
