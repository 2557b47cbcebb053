// INI files read and written with the rules of the Windows profile functions, each call over
// one DocumentoIni: the file is read and parsed once per call, and a write replaces it through
// a temporary in the same folder.
#include "plataforma/Ini.h"

#include "plataforma/Atrapar.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/Texto.h"

#include <cstdint>

namespace plataforma
{

namespace
{

// The items as a buffer of `tamano` characters holds them: each item and its terminator, one
// more terminator at the end; the item that does not fit is cut and ends the list.
std::vector<std::string> CortarLista(const std::vector<std::string>& elementos, long tamano)
{
    std::vector<std::string> salida;
    long libre = tamano - 1;
    for (const std::string& elemento : elementos) {
        if (libre < 2)
            break;
        const long largo = Len(elemento);
        if (largo + 1 > libre) {
            salida.push_back(Left(elemento, libre - 1));
            break;
        }
        salida.push_back(elemento);
        libre -= largo + 1;
    }
    return salida;
}

} // namespace

// The profile functions report nothing: a failure gives the default, an empty list or false.

std::string GetPrivateProfileString(const std::string& seccion, const std::string& clave,
                                    const std::string& porDefecto, long tamano, const std::string& fichero)
{
    if (tamano <= 1)
        return {};
    return Callar(std::string(), [&] {
        if (const auto valor = DocumentoIni::Abrir(fichero).Valor(seccion, clave))
            return Left(*valor, tamano - 1);
        // The profile functions drop the default's trailing blanks.
        return Left(RTrim(porDefecto), tamano - 1);
    });
}

long GetPrivateProfileInt(const std::string& seccion, const std::string& clave, long porDefecto,
                          const std::string& fichero)
{
    const std::string valor = GetPrivateProfileString(seccion, clave, "", 256, fichero);
    if (valor.empty())
        return porDefecto;
    // Leading digits with a sign, as the profile functions read them: "12abc" is 12, "abc" 0;
    // a number beyond 32 bits wraps as it does there. The value is already trimmed.
    size_t i = 0;
    bool negativo = false;
    if (i < valor.size() && (valor[i] == '-' || valor[i] == '+'))
        negativo = valor[i++] == '-';
    uint32_t n = 0;
    for (; i < valor.size() && valor[i] >= '0' && valor[i] <= '9'; ++i)
        n = n * 10u + static_cast<uint32_t>(valor[i] - '0');
    if (negativo)
        n = 0u - n;
    return static_cast<int32_t>(n);
}

std::vector<std::string> GetPrivateProfileSection(const std::string& seccion, long tamano,
                                                  const std::string& fichero)
{
    return Callar(std::vector<std::string>{},
                  [&] { return CortarLista(DocumentoIni::Abrir(fichero).Lineas(seccion), tamano); });
}

std::vector<std::string> GetPrivateProfileKeyNames(const std::string& seccion, long tamano,
                                                   const std::string& fichero)
{
    return Callar(std::vector<std::string>{},
                  [&] { return CortarLista(DocumentoIni::Abrir(fichero).Claves(seccion), tamano); });
}

std::vector<std::string> GetPrivateProfileSectionNames(const std::string& fichero)
{
    return DocumentoIni::Abrir(fichero).Secciones();
}

bool WritePrivateProfileString(const std::string& seccion, const std::optional<std::string>& clave,
                               const std::optional<std::string>& valor, const std::string& fichero)
{
    return Callar(false, [&] {
        DocumentoIni doc = DocumentoIni::Abrir(fichero);
        if (!doc.Legible())
            return false;
        const bool hecho = !clave   ? doc.BorrarSeccion(seccion)
                           : !valor ? doc.BorrarClave(seccion, *clave)
                                    : doc.Escribir(seccion, *clave, *valor);
        return hecho && doc.Guardar();
    });
}

} // namespace plataforma
