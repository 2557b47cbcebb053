// INI files: any bytes read as a profile file, by section names, key names, section lines and
// values, then written to: a write must never lose the file.
#include "fuzz/Entrada.h"
#include "plataforma/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string ini = fuzz::Fichero(fuzz::Texto(datos, tamano), "ENTRADA.INI");
    const std::vector<std::string> secciones = plataforma::GetPrivateProfileSectionNames(ini);
    const std::string seccion = secciones.empty() ? std::string("S") : secciones.front();
    const std::vector<std::string> claves = plataforma::GetPrivateProfileKeyNames(seccion, 4096, ini);
    const std::string clave = claves.empty() ? std::string("K") : claves.front();
    plataforma::GetPrivateProfileSection(seccion, 4096, ini);
    plataforma::GetPrivateProfileString(seccion, clave, "def", 255, ini);
    plataforma::GetPrivateProfileInt(seccion, clave, 7, ini);
    // Names the file itself gave, written back with a new value, read back that value. Empty
    // names ask for lists; names with line ends, NUL or the syntax's characters cannot stand.
    for (const std::string* nombre : {&seccion, &clave})
        if (nombre->empty() || nombre->find_first_of(std::string("\0\r\n[]=;", 8)) != std::string::npos)
            return 0;
    if (!plataforma::WritePrivateProfileString(seccion, clave, std::string("valor"), ini) ||
        plataforma::GetPrivateProfileString(seccion, clave, "", 255, ini) != "valor")
        __builtin_trap();
    return 0;
}
