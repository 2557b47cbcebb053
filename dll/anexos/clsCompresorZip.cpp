// The archive object that callers keep: it hands its list to a packing step and takes the
// member names back from an unpacking step, each made for one call.
#include "dll/anexos/clsCompresorZip.h"

#include "dll/anexos/F_COMPRESOR.h"
#include "dll/anexos/F_DESCOMPRESOR.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

namespace anexos
{

clsCompresorZip::clsCompresorZip() : m_colFiles(plataforma::NuevaColeccion()) {}

void clsCompresorZip::AddFile(const std::string& p_strFile)
{
    // The list takes what it can; a name it cannot hold is simply not packed.
    plataforma::Callar(false, [&] {
        if (m_colFiles)
            m_colFiles->Add(p_strFile);
        return true;
    });
}

void clsCompresorZip::AddFlujo(const std::string& p_strNombre, Flujo p_objFlujo)
{
    m_colFlujos.emplace_back(p_strNombre, std::move(p_objFlujo));
}

bool clsCompresorZip::booComprimir(const std::string& p_strFile)
{
    // The packing window shows its own boxes; here a failure is just False.
    m_booExcedido = false;
    return plataforma::Callar(false, [&] {
        F_COMPRESOR ventana;
        ventana.lngMaxBytes(m_lngMaxBytes);
        // The names handed over before a failure are still packed.
        plataforma::Callar(false, [&] {
            while (m_colFiles && m_colFiles->Count() > 0) {
                ventana.AddFile(m_colFiles->Item(1).CStr());
                m_colFiles->Remove(1);
            }
            return true;
        });
        for (auto& [nombre, flujo] : m_colFlujos)
            ventana.AddFlujo(nombre, std::move(flujo));
        m_colFlujos.clear();
        ventana.strPassword(m_strPassword);
        ventana.strArchivoZip(p_strFile);
        const bool hecho = ventana.booComprimir();
        m_booExcedido = ventana.booExcedido();
        return hecho;
    });
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino)
{
    // The unpacking window shows its own boxes; here a failure is just False.
    const bool correcto = plataforma::Callar(false, [&] {
        m_colFiles = plataforma::NuevaColeccion();
        strCarpetaDescomprimida.clear();
        m_booNombreRehusado = false;
        F_DESCOMPRESOR ventana;
        plataforma::Coleccion nombres;
        ventana.strCarpetaDestino(p_strCarpetaDestino);
        ventana.strPassword(m_strPassword);
        ventana.strArchivoZip(p_strFileZip);
        const bool hecho = ventana.booDescomprimir(nombres);
        m_booNombreRehusado = ventana.booNombreRehusado();
        if (!hecho)
            return false;
        for (const auto& v : nombres)
            m_colFiles->Add(v);
        return true;
    });
    if (correcto)
        strCarpetaDescomprimida = p_strCarpetaDestino;
    return correcto;
}

int64_t clsCompresorZip::lngMayorMiembro(const std::string& p_strFileZip)
{
    F_DESCOMPRESOR ventana;
    ventana.strArchivoZip(p_strFileZip);
    return ventana.lngMayorMiembro();
}

int32_t clsCompresorZip::lngNumeroMiembros(const std::string& p_strFileZip)
{
    F_DESCOMPRESOR ventana;
    ventana.strArchivoZip(p_strFileZip);
    return ventana.lngMiembros();
}

std::string clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) const
{
    return plataforma::Atrapar("Descomprimir Archivo", std::string(), [&]() -> std::string {
        if (!m_colFiles || p_lngNumArchivo < 1 || p_lngNumArchivo > m_colFiles->Count())
            return {};
        return plataforma::UnirRuta(strCarpetaDescomprimida, m_colFiles->Item(p_lngNumArchivo).CStr());
    });
}

} // namespace anexos
