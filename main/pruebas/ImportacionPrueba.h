// What the import tests and the benchmark share: the entities' definitions with the field
// counters of the import records, fixed-width lines of the fixture formats, and a wizard set
// up over the main program's callbacks, ready to process a file.
#pragma once

#include "main/arranque/ListasCodigo.h"
#include "main/presentacion/clsImportador.h"
#include "main/pruebas/DefinicionesPrueba.h"

#include "dll/deposito/BaseDatos.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/ingesta/clsAsistenteImportacion.h"
#include "dll/ingesta/clsGesImportacion.h"

#include "plataforma/Texto.h"
#include "plataforma/pruebas/Ficheros.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace prueba
{

inline std::vector<Fila> DefinicionesImportacion()
{
    auto f = DefinicionesEntidades();
    // Tag and counter of each property the records fill; a rectification record carries its
    // declared data at the fields its "RD_" tags name.
    const std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> marcas = {
        {{"DECLARANTE", "NIF"}, {"", "28"}},
        {{"DECLARANTE", "NOM"}, {"", "2"}},
        {{"DECLARANTE", "NOM_CONTACTO"}, {"", "3"}},
        {{"DECLARACION", "EJERCICIO"}, {"", "25"}},
        {{"DECLARACION", "COD_PERIODO"}, {"", "26"}},
        {{"OPERACION", "COD_PAIS"}, {"", "50"}},
        {{"OPERACION", "NIF_COM"}, {"", "51"}},
        {{"OPERACION", "NOM"}, {"", "52"}},
        {{"OPERACION", "CLAVE"}, {"", "53"}},
        {{"OPERACION", "BASE_IMP"}, {"CENT", "54"}},
        {{"RECTIFICACION", "COD_PAIS_D"}, {"RD_60", "0"}},
        {{"RECTIFICACION", "BASE_IMP_D"}, {"RD_61", "0"}},
        {{"RECTIFICACION", "NIF_COM_D"}, {"RD_62", "0"}},
        {{"RECTIFICACION", "NOM_D"}, {"RD_63", "0"}},
        {{"RECTIFICACION", "CLAVE_D"}, {"RD_64", "0"}},
        {{"RECTIFICACION", "BASE_IMP_R"}, {"RD_65", "0"}},
        {{"RECTIFICACION", "EJERCICIO_D"}, {"RD_66", "0"}},
        {{"RECTIFICACION", "COD_PERIODO_D"}, {"RD_67", "0"}},
    };
    for (auto& fila : f) {
        const auto m = marcas.find({fila[0], fila[2]});
        if (m != marcas.end()) {
            fila[9] = m->second.first;
            fila[10] = m->second.second;
        }
    }
    f.push_back(Propiedad("OPERACION", 6, "PAIS", "STR", false, 30, "TEXTO"));
    f.push_back(Propiedad("RECTIFICACION", 13, "PAIS_D", "STR", false, 30, "TEXTO"));
    f.push_back(Propiedad("RECTIFICACION", 14, "PAIS_R", "STR", false, 30, "TEXTO"));
    f.push_back(Propiedad("RECTIFICACION", 15, "PERIODO_D", "STR", false, 30, "TEXTO"));
    return f;
}

inline std::string Ancho(const std::string& s, long n)
{
    const std::string c = plataforma::Left(s, n);
    return c + std::string(n - plataforma::Len(c), ' ');
}
inline std::string Ceros(long long v, long n)
{
    const std::string s = std::to_string(v);
    return std::string(n - static_cast<long>(s.size()), '0') + s;
}
// A declarant record and an operation record of the fixture formats.
inline std::string LineaDeclarante(const std::string& nif, const std::string& periodo,
                                   const std::string& nombre)
{
    return "1" + Ancho(nif, 9) + "2004" + Ancho(periodo, 2) + Ancho(nombre, 20);
}
inline std::string LineaOperacion(const std::string& nif, const std::string& pais, const std::string& nifCom,
                                  const std::string& nombre, long long base)
{
    return "2" + Ancho(nif, 9) + Ancho(pais, 2) + Ancho(nifCom, 15) + Ancho(nombre, 20) + "E" +
           Ceros(base, 11);
}

// A rectification record of the fixture formats: its declared identification, base and period.
inline std::string LineaRectificacion(const std::string& nif, const std::string& pais, long long base,
                                      const std::string& nifCom = "40303265045",
                                      const std::string& clave = "E", const std::string& periodo = "1T")
{
    return "9" + Ancho(nif, 9) + Ancho(pais, 2) + Ceros(base, 11) + Ancho(nifCom, 15) + Ancho(clave, 1) +
           Ancho(periodo, 2);
}

// The program's declarant record (250 characters): type, form, exercise, NIF, name, period,
// then the fields an import leaves empty.
inline std::string RegistroDeclarante917(const std::string& nif, const std::string& nombre,
                                         const std::string& periodo)
{
    return "1917" + std::string("2004") + Ancho(nif, 9) + Ancho(nombre, 40) + Ancho(periodo, 2) +
           std::string(9, ' ') + std::string(9 + 15 + 9, '0') + "+" + std::string(15, '0') +
           std::string(1 + 1 + 30 + 1 + 40 + 13 + 40 + 1 + 6, ' ');
}

// The program's operation record: type, form, exercise, declarant NIF, country, VAT number,
// name, key, filler, taxable base in cents, filler.
inline std::string RegistroOperacion917(const std::string& nif, const std::string& pais,
                                        const std::string& nifCom, const std::string& nombre,
                                        long long centimos)
{
    return "2917" + std::string("2004") + Ancho(nif, 9) + Ancho(pais, 2) + Ancho(nifCom, 15) +
           Ancho(nombre, 40) + "E" + std::string(58, ' ') + Ceros(centimos, 13) + std::string(104, ' ');
}

// The n-th German VAT number (nine digits, the last one the ISO 7064 MOD 11,10 check), so
// that long files hold operations that are all valid and all different.
inline std::string NifAleman(long n)
{
    const std::string base = Ceros(10000000 + n, 8);
    int producto = 10;
    for (char c : base) {
        int suma = (c - '0' + producto) % 10;
        if (suma == 0)
            suma = 10;
        producto = (2 * suma) % 11;
    }
    const int control = 11 - producto;
    return base + std::to_string(control == 10 ? 0 : control);
}

inline std::string FormatoFijoPrueba()
{
    return std::string(KV_SOURCE_DIR) + "/dll/ingesta/tests/data/F_IMP.TXT";
}

// The definition database of the wizard, made from its SQL source.
inline void CrearBDLImportacion(const std::string& ruta)
{
    auto bdl = deposito::BaseDatos::Crear(ruta);
    bdl->EjecutarGuion(pruebas::Leer(std::string(KV_SOURCE_DIR) + "/datos/importacion.sql"));
}

// The nine code lists of a definitions database; empty when they cannot be read.
inline plataforma::PColeccion CargarListasCodigo(const std::string& p_strBDL)
{
    auto listas = plataforma::NuevaColeccion();
    deposito::clsInterfazAlmacDAO36 bd;
    if (!bd.booConectar(p_strBDL, false, true) || !principal::ListasCodigo::booCargarListas(bd, *listas))
        listas->Clear();
    bd.CerrarBD();
    return listas;
}

// The object manager with the import definitions and the validator over it and the lists.
struct ValidadorImportacion {
    std::shared_ptr<moldes::clsgestorObjetos> gestor = std::make_shared<moldes::clsgestorObjetos>();
    principal::clsGestorValidar917 val;

    explicit ValidadorImportacion(plataforma::PColeccion p_listas)
    {
        AlmacenPrueba almacen(DefinicionesImportacion());
        gestor->booCargarGestorObjetos(almacen);
        val.booInicializar(gestor, "Titulo", "PRESENTADOR", "DECLARANTE", "REPRESENTANTE", "General",
                           "DECLARACION", "OPERACION", "RECTIFICACION");
        val.colListas(std::move(p_listas));
    }
    // The callbacks over a model, messages "CLS" given as their number.
    std::shared_ptr<principal::clsImportador> Importador(principal::iModeloImportacion& p_modelo)
    {
        auto i = std::make_shared<principal::clsImportador>(p_modelo, val, gestor);
        i->strIdioma = "C";
        i->fnMensaje = [](long n) { return "CLS" + std::to_string(n); };
        return i;
    }
};

// The manager and the wizard over a host, every entity ticked and the file chosen.
struct AsistentePrueba {
    std::unique_ptr<ingesta::clsGesImportacion> gestor = std::make_unique<ingesta::clsGesImportacion>();
    std::unique_ptr<ingesta::clsAsistenteImportacion> asistente;

    // The definition database and the format file are the folder's and the test format unless
    // given (the program's own, for runs over the shipped definitions).
    AsistentePrueba(const std::string& carpeta, std::shared_ptr<ingesta::iAppImportacion> host,
                    const std::string& fichero, int juego, const std::string& bdl = {},
                    const std::string& formato = FormatoFijoPrueba())
    {
        gestor->StrFicheroINI(carpeta + "/TR917_2003.INI");
        gestor->booInicializar(bdl.empty() ? carpeta + "/TR917_BDL.mdb" : bdl);
        std::string aviso;
        gestor->booAgregarFormato("QOT2002", formato, "Formato", false, aviso);
        gestor->objAppImportacion(std::move(host));
        asistente = std::make_unique<ingesta::clsAsistenteImportacion>(*gestor);
        asistente->strFicheroLog(carpeta + "/Importacion.Log");
        asistente->Cargar();
        for (long n = 0; n < asistente->lngNumEntidades(); ++n)
            asistente->Marcar(n, true);
        asistente->ElegirJuego(juego);
        asistente->strFichero(fichero);
        asistente->CargarPanelProceso();
    }

    // The checking pass, then the storing pass with the given choice (none when negative) and
    // progress callback; answers the run's error list.
    std::vector<std::string> Importar(int opcion, const std::function<bool(long, long)>& avance)
    {
        asistente->ProcesarFichero();
        if (opcion >= 0)
            asistente->intOpcion(opcion);
        asistente->fnAvanceImportacion = avance;
        asistente->RealizarImportacion();
        return asistente->lstErrores();
    }
};

} // namespace prueba
