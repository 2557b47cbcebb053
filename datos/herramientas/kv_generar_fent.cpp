// Lays the presentation data file's record formats out of fichero_datos.tsv into the two
// definition files that read and write it: the main program's _PRN/F_ENT.TXT (counters of its
// object definitions) and the print module's MODIMP/_PRN/F_ENT.TXT (its objects and properties).
// Both come from the same rows, so positions and lengths cannot drift apart; a row that names a
// property missing from either side's definitions, or a position out of step, stops the build.
// The record "A" is the barcode header that the print module lays into the additional fields of
// each record "1": it is the print module's alone, as long as those fields plus its type, and its
// fields carry the counters of the header's properties, by which the print module builds it.
#include "datos/herramientas/LectorTsv.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <iostream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using kvdatos::LeerTsv;
using kvdatos::Tabla;

namespace
{

struct Campo {
    std::string registro, campo, tipo, ciego, define, obligatorio, descripcion, visor;
    std::string objPrincipal, propPrincipal, objModimp, propModimp;
    long posicion = 0, longitud = 0;
};

// Characters a field occupies beyond its declared length (the types with marks around the digits).
long Marcas(const std::string& tipo)
{
    if (tipo == "NE+" || tipo == "NNE+" || tipo == "INE+")
        return 4;
    if (tipo == "NE+-" || tipo == "NNE+-")
        return 3;
    return 0;
}

// The record laid out of the barcode header's properties.
const std::string kRegistroCabecera = "A";

// The records read only by the print module, never written on as lines of its outputs: the
// presenter's representative and the declaration's signature, with the addresses.
const std::set<std::string> kRegistrosLargos = {"6", "8"};

// Properties of the print module's object definitions (OBJ_PRO.TXT, "|" between columns) and
// their counters (the eleventh column).
std::map<std::string, long> PropiedadesModimp(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    if (!f)
        throw std::runtime_error("no se puede leer " + ruta.string());
    std::map<std::string, long> r;
    std::string linea;
    while (std::getline(f, linea)) {
        const std::vector<std::string> c = kvdatos::Partir(linea, '|');
        if (c.size() >= 3) {
            long contador = 0;
            if (c.size() >= 11 && plataforma::SoloDigitos(c[10]))
                contador = std::stol(c[10]);
            r[c[0] + "." + c[2]] = contador;
        }
    }
    return r;
}

std::string Ansi(const std::string& texto, const std::string& donde)
{
    auto r = plataforma::Utf8AAnsi(texto);
    if (!r)
        throw std::runtime_error(donde + ": un carácter no cabe en Windows-1252");
    return *r;
}

std::string Texto(const fs::path& ruta, const std::vector<std::string>& cabecera,
                  const std::vector<Campo>& campos, const std::vector<long>& contadores, bool principal)
{
    std::string texto;
    for (const auto& l : cabecera)
        texto += Ansi("|" + l, ruta.string()) + "\r\n";
    std::string anterior;
    for (size_t i = 0; i < campos.size(); ++i) {
        const Campo& c = campos[i];
        if (principal && c.registro == kRegistroCabecera)
            continue;
        if (c.registro != anterior && !anterior.empty())
            texto += "|\r\n";
        anterior = c.registro;
        const std::string linea = c.registro + "|" + std::to_string(contadores[i]) + "|" + c.campo + "|" +
                                  c.tipo + "|" + std::to_string(c.longitud) + "|" + c.ciego + "|" + c.define +
                                  "|" + c.descripcion + "|" + (c.obligatorio.empty() ? "N" : c.obligatorio) +
                                  "|" + (principal ? c.objPrincipal : c.objModimp) + "|" +
                                  (principal ? c.propPrincipal : c.propModimp) + "|" + c.visor;
        texto += Ansi(linea, c.registro + "." + c.campo) + "\r\n";
    }
    return texto;
}

void Escribir(const fs::path& ruta, const std::string& texto)
{
    fs::create_directories(ruta.parent_path());
    const fs::path nuevo = ruta.string() + ".nuevo";
    {
        std::ofstream f(nuevo, std::ios::binary | std::ios::trunc);
        f << texto;
        if (!f)
            throw std::runtime_error("no se puede escribir " + nuevo.string());
    }
    fs::rename(nuevo, ruta);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "uso: kv_generar_fent <carpeta de fuentes> <F_ENT del programa> <F_ENT del módulo>\n";
        return 2;
    }
    try {
        const fs::path fuentes = argv[1];
        const Tabla t = LeerTsv(fuentes / "fichero_datos.tsv", "FICHERO_DATOS");
        const Tabla propiedades = LeerTsv(fuentes / "propiedades.tsv", "OBJETOS");
        const std::map<std::string, long> modimp = PropiedadesModimp(fuentes / "_PRN" / "OBJ_PRO.TXT");

        std::map<std::string, long> contadorDe;
        {
            const size_t o = propiedades.Columna("OBJETO"), p = propiedades.Columna("CAMPO"),
                         k = propiedades.Columna("CONTADOR");
            for (const auto& f : propiedades.filas)
                contadorDe[f[o] + "." + f[p]] = std::stol(f[k].empty() ? "0" : f[k]);
        }

        // Each text member of a field and the column it comes from.
        const std::vector<std::pair<std::string Campo::*, size_t>> textos = {
            {&Campo::registro, t.Columna("REGISTRO")},
            {&Campo::campo, t.Columna("CAMPO")},
            {&Campo::tipo, t.Columna("TIPO")},
            {&Campo::ciego, t.Columna("CIEGO")},
            {&Campo::define, t.Columna("DEFINE")},
            {&Campo::obligatorio, t.Columna("OBLIGATORIO")},
            {&Campo::descripcion, t.Columna("DESCRIPCION")},
            {&Campo::objPrincipal, t.Columna("OBJETO_PRINCIPAL")},
            {&Campo::propPrincipal, t.Columna("PROPIEDAD_PRINCIPAL")},
            {&Campo::objModimp, t.Columna("OBJETO_MODIMP")},
            {&Campo::propModimp, t.Columna("PROPIEDAD_MODIMP")},
            {&Campo::visor, t.Columna("VISOR")}};
        const size_t cPos = t.Columna("POSICION"), cLon = t.Columna("LONGITUD");

        std::vector<Campo> campos;
        std::vector<long> contPrincipal, contModimp;
        std::map<std::string, long> siguiente; // running start position per record
        std::set<std::string> vistos, contadoresVistos, propiedadesVistas, registrosCerrados;
        std::string anterior;
        for (const auto& f : t.filas) {
            Campo c;
            for (const auto& [miembro, columna] : textos) {
                c.*miembro = f[columna];
                // The definition files split their lines at "|".
                if ((c.*miembro).find('|') != std::string::npos)
                    throw std::runtime_error("fichero_datos.tsv: \"|\" en " + f[columna]);
            }
            c.posicion = std::stol(f[cPos]);
            c.longitud = std::stol(f[cLon]);
            const std::string donde = "fichero_datos.tsv: " + c.registro + "." + c.campo;
            // A format's rows stand together: the engine takes a second block as a second format.
            if (c.registro != anterior) {
                if (registrosCerrados.count(c.registro))
                    throw std::runtime_error(donde + ": el registro ya tenía sus campos");
                if (!anterior.empty())
                    registrosCerrados.insert(anterior);
                anterior = c.registro;
            }
            long& pos = siguiente.try_emplace(c.registro, 1).first->second;
            if (c.posicion != pos)
                throw std::runtime_error(donde + ": empieza en " + std::to_string(pos) + ", no en " +
                                         std::to_string(c.posicion));
            pos += c.longitud + Marcas(c.tipo);
            if (!vistos.insert(c.registro + "." + c.campo).second)
                throw std::runtime_error(donde + ": campo repetido");

            long contador = 0;
            if (!c.objPrincipal.empty()) {
                auto it = contadorDe.find(c.objPrincipal + "." + c.propPrincipal);
                if (it == contadorDe.end() || it->second == 0)
                    throw std::runtime_error(donde + ": " + c.objPrincipal + "." + c.propPrincipal +
                                             " no tiene contador en propiedades.tsv");
                contador = it->second;
                if (!contadoresVistos.insert(c.registro + "." + std::to_string(contador)).second)
                    throw std::runtime_error(donde + ": contador repetido en el registro");
            }
            const bool cabecera = c.registro == kRegistroCabecera;
            if (cabecera && !c.objPrincipal.empty())
                throw std::runtime_error(donde + ": la cabecera no es del programa principal");
            if (!c.objModimp.empty()) {
                if (!modimp.count(c.objModimp + "." + c.propModimp))
                    throw std::runtime_error(donde + ": " + c.objModimp + "." + c.propModimp +
                                             " no está en _PRN/OBJ_PRO.TXT");
                if (!propiedadesVistas.insert(c.registro + "." + c.objModimp + "." + c.propModimp).second)
                    throw std::runtime_error(donde + ": propiedad repetida en el registro");
            }
            contPrincipal.push_back(contador);
            if (cabecera) {
                // Built from the header's field map: each field is found by its property's counter.
                long propio = 0;
                if (!c.objModimp.empty()) {
                    propio = modimp.at(c.objModimp + "." + c.propModimp);
                    if (propio == 0)
                        throw std::runtime_error(donde + ": " + c.objModimp + "." + c.propModimp +
                                                 " no tiene contador en _PRN/OBJ_PRO.TXT");
                }
                contModimp.push_back(propio);
            } else {
                // The print module numbers every field of its file, so each can be built by name.
                contModimp.push_back(static_cast<long>(contModimp.size()) + 1);
            }
            campos.push_back(std::move(c));
        }
        // The records that go on as lines of the diskette file and the Internet document share its
        // line length; those that stay between the two programs may be longer, never shorter.
        long longitud = 0;
        for (const auto& [registro, fin] : siguiente)
            if (!kRegistrosLargos.count(registro) && registro != kRegistroCabecera) {
                if (longitud == 0)
                    longitud = fin - 1;
                else if (fin - 1 != longitud)
                    throw std::runtime_error("fichero_datos.tsv: el registro " + registro + " mide " +
                                             std::to_string(fin - 1) + ", no " + std::to_string(longitud));
            }
        std::string largos;
        for (const auto& [registro, fin] : siguiente)
            if (kRegistrosLargos.count(registro)) {
                if (fin - 1 < longitud)
                    throw std::runtime_error("fichero_datos.tsv: el registro " + registro + " mide " +
                                             std::to_string(fin - 1) + ", menos de " +
                                             std::to_string(longitud));
                if (fin - 1 != longitud)
                    largos += ", el " + registro + " de " + std::to_string(fin - 1);
            }

        if (auto cabecera = siguiente.find(kRegistroCabecera); cabecera != siguiente.end()) {
            long adicionales = 0;
            for (const Campo& c : campos)
                if (c.registro == "1" && c.campo == "CAMPOS_ADICIONALES")
                    adicionales = c.longitud;
            if (cabecera->second - 1 != adicionales + 1)
                throw std::runtime_error("fichero_datos.tsv: el registro A mide " +
                                         std::to_string(cabecera->second - 1) + ", no " +
                                         std::to_string(adicionales + 1) +
                                         " (su tipo y los campos adicionales del registro 1)");
        }
        const std::vector<std::string> comun = {
            "Formatos del fichero de datos de la presentación (modelo 917): registros 0, 6, 1, 8, 2 y 9, "
            "de " +
                std::to_string(longitud) + " caracteres" + largos + ".",
            "Generado en la construcción desde datos/fichero_datos.tsv; no se edita a mano.",
            "formato|contador|campo|tipo|longitud|valor ciego|define "
            "tipo|descripción|obligatorio|objeto|propiedad|visor"};
        std::vector<std::string> cabP = comun, cabM = comun;
        cabP.push_back("Programa principal: los contadores son los de sus definiciones de objetos.");
        cabM.push_back("Módulo de impresión: los objetos y propiedades son los de OBJ_PRO.TXT.");
        // Both texts are made before either file is written: a failure leaves neither.
        const std::string textoPrincipal = Texto(argv[2], cabP, campos, contPrincipal, true);
        const std::string textoModimp = Texto(argv[3], cabM, campos, contModimp, false);
        Escribir(argv[2], textoPrincipal);
        Escribir(argv[3], textoModimp);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kv_generar_fent: " << e.what() << "\n";
        return 1;
    }
}
