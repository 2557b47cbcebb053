// The label's address, the diskette file's name and the work-file appends of the outputs.
#include "print_module/salidas/ModSalidas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"

#include <fstream>

namespace modimp
{

std::string strDomicilioCorto(const std::string& p_strSiglas, const std::string& p_strVia, int32_t p_lngNum,
                              const std::string& p_strEscalera, const std::string& p_strPiso,
                              const std::string& p_strPuerta, bool& p_booCabe)
{
    std::string cola = p_lngNum != 0 ? " " + std::to_string(p_lngNum) : std::string("  ");
    for (const std::string* parte : {&p_strEscalera, &p_strPiso, &p_strPuerta})
        if (!parte->empty())
            cola += " " + plataforma::Trim(*parte);
    const std::string cabeza = p_strSiglas + " ";
    const long sitio = 25 - plataforma::Len(cabeza) - plataforma::Len(cola);
    std::string via = p_strVia;
    p_booCabe = sitio >= 0;
    if (p_booCabe && sitio < plataforma::Len(via))
        via = plataforma::Left(via, sitio);
    return cabeza + via + cola;
}

std::string strAjustarRuta(const std::string& p_strRuta, long p_lngLongitud)
{
    const size_t ultima = p_strRuta.find_last_of('/');
    const std::string fichero = ultima == std::string::npos ? p_strRuta : p_strRuta.substr(ultima + 1);
    const size_t primera = p_strRuta.find('/');
    const std::string cabeza = primera == std::string::npos ? std::string() : p_strRuta.substr(0, primera);
    const long lFichero = plataforma::Len(fichero), lCabeza = plataforma::Len(cabeza);
    if (p_lngLongitud < lFichero)
        return plataforma::String(p_lngLongitud, "#");
    if (plataforma::Len(p_strRuta) < p_lngLongitud)
        return p_strRuta;
    if (p_lngLongitud < lCabeza + 4 + lFichero)
        return fichero;
    return cabeza + "/..." + plataforma::Right(p_strRuta, p_lngLongitud - (lCabeza + 4));
}

std::string strNombreFicheroDisco(int32_t p_lngEjercicio)
{
    return "CE" + std::to_string(p_lngEjercicio);
}

std::string strVersionAplicacion(bool p_booKtb, const std::string& p_strSufijo)
{
    std::string v = "V" + std::to_string(kVersionMayor) + "." + std::to_string(kVersionMenor);
    if (kVersionRevision > 0)
        v += "." + std::to_string(kVersionRevision);
    v += p_booKtb ? " 1" : " 2";
    if (!plataforma::Trim(p_strSufijo).empty())
        v += "-" + p_strSufijo;
    return v;
}

bool booAgregarRegistro(const std::string& p_strFichero, const std::string& p_strLinea)
{
    return plataforma::Atrapar("Agregar Registro ", [&] {
        std::ofstream salida(p_strFichero, std::ios::binary | std::ios::app);
        salida << p_strLinea << "\r\n";
        salida.flush();
        if (!salida)
            plataforma::Lanzar(plataforma::errAccesoRuta, "No se puede escribir en " + p_strFichero);
    });
}

bool booAgregarFichero(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    return plataforma::Atrapar("Agregar Fichero", [&] {
        std::ifstream entrada(p_strOrigen, std::ios::binary);
        if (!entrada)
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado, "No se encuentra " + p_strOrigen);
        std::string linea;
        while (plataforma::LeerLinea(entrada, linea))
            if (!booAgregarRegistro(p_strDestino, linea))
                return false;
        return true;
    });
}

} // namespace modimp
