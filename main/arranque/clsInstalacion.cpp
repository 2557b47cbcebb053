// Reading the installation list and copying what is missing; a failed copy is passed over,
// as the list installs what it can at every start.
#include "main/arranque/clsInstalacion.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

#include <filesystem>

namespace principal
{

using plataforma::Trim;

// Copies the files named in the settings file to their destinations, taking folder tokens in the
// paths into account. The pass over the list turns each source and destination into a real path
// through the resolver, then copies only where the destination does not exist. The same token can
// give two folders: "($APPPATH)" is the application folder for a source and the data folder for a
// destination. The object keeps no state between calls beyond its three paths, so a repeated pass
// only tries what is still missing.
clsInstalacion::clsInstalacion(std::string p_strFicheroIni, std::string p_strAplicacion,
                               std::string p_strDatos)
    : m_strFicheroIni(std::move(p_strFicheroIni)), m_strAplicacion(std::move(p_strAplicacion)),
      m_strDatos(std::move(p_strDatos))
{
}

std::string clsInstalacion::strResolverFichero(const std::string& p_strFichero, bool p_booDestino) const
{
    // The trimmed text is the fallback result, so an error while resolving leaves the path as it
    // was written.
    return plataforma::Atrapar("Resolver Fichero", Trim(p_strFichero), [&] {
        const std::string texto = Trim(p_strFichero);
        for (const char* token : {"($APPPATH)", "($SYSPATH)", "($WINPATH)"}) {
            const std::string t(token);
            // The size is compared first, and only a token at the very start counts; one further
            // inside the path stays as plain text.
            if (texto.size() >= t.size() && plataforma::IgualesSinCaso(texto.substr(0, t.size()), t)) {
                const std::string carpeta = t == "($APPPATH)" ? (p_booDestino ? m_strDatos : m_strAplicacion)
                                            : t == "($SYSPATH)" ? plataforma::CarpetaSistema()
                                                                : plataforma::CarpetaWindows();
                return plataforma::UnirRuta(carpeta, Trim(texto.substr(t.size())));
            }
        }
        return texto;
    });
}

bool clsInstalacion::booCompletarInstalacion()
{
    return plataforma::Atrapar("Completar Instalación", [&] {
        // A missing count key reads as "0": nothing is copied and the result is still true.
        const std::string cuenta = Trim(plataforma::GetPrivateProfileString(
            "Configuracion", "ArchivosInstalacion", "0", 1024, m_strFicheroIni));
        // The throw leaves the lambda at once, so a count that is not numeric copies nothing and
        // gives false.
        if (!plataforma::IsNumeric(cuenta))
            plataforma::Lanzar(plataforma::errTiposNoCoinciden);
        const int16_t n = plataforma::CInt(plataforma::Val(cuenta)); // beyond 32767: overflow
        // Sections are numbered from 1: a count of 2 reads ArchivosInstalacion1 and
        // ArchivosInstalacion2.
        for (int i = 1; i <= n; ++i) {
            const std::string seccion = "ArchivosInstalacion" + std::to_string(i);
            const std::string origen = strResolverFichero(
                plataforma::GetPrivateProfileString(seccion, "NombreOrigen", "", 1024, m_strFicheroIni),
                false);
            for (int d = 1; d <= 99; ++d) {
                const std::string valor = Trim(plataforma::GetPrivateProfileString(
                    seccion, "NombreDestino" + std::to_string(d), "", 1024, m_strFicheroIni));
                // The first gap ends the list: with NombreDestino1 and NombreDestino3 set but not
                // NombreDestino2, the third is not read.
                if (valor.empty())
                    break;
                const std::string destino = strResolverFichero(valor, true);
                if (!plataforma::ExisteFichero(destino)) {
                    std::error_code ec;
                    // The error code overload reports a failure in ec instead of throwing; a throw
                    // here would end the loop and skip the entries that follow.
                    std::filesystem::copy_file(origen, destino, ec);
                }
            }
        }
        return true;
    });
}

} // namespace principal
