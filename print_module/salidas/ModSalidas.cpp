// The label's address, the diskette file's name and the shortened path of the outputs.
#include "print_module/salidas/ModSalidas.h"

#include "plataforma/Texto.h"


namespace modimp
{

std::string strDomicilioCorto(const std::string& p_strSiglas, const std::string& p_strVia, int32_t p_lngNum,
                              const std::string& p_strEscalera, const std::string& p_strPiso,
                              const std::string& p_strPuerta, bool& p_booCabe)
{
    std::string cola = p_lngNum != 0 ? " " + std::to_string(p_lngNum) : std::string("  ");
    // The three optional parts are taken in a fixed order and an empty one adds no blank of its
    // own, so number 12, no staircase, floor "3" and door "B" give the tail " 12 3 B".
    for (const std::string* parte : {&p_strEscalera, &p_strPiso, &p_strPuerta})
        if (!parte->empty())
            cola += " " + plataforma::Trim(*parte);
    const std::string cabeza = p_strSiglas + " ";
    // Head and tail are measured first, so the street is the part that gives way. With "CL" and
    // the tail " 12 3 B" it is 25 - 3 - 7, which leaves 15 characters for the street.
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
    // The 4 is the length of "/...". For "C:/datos/2004/fich.txt" and 20 characters, the head
    // takes 2 and the last 14 of the path follow: "C:/.../2004/fich.txt".
    return cabeza + "/..." + plataforma::Right(p_strRuta, p_lngLongitud - (lCabeza + 4));
}

std::string strNombreFicheroDisco(int32_t p_lngEjercicio)
{
    return "CE" + std::to_string(p_lngEjercicio);
}

} // namespace modimp
