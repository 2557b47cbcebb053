// The program's services over the shipped definitions, made without any window, for the tests
// and benchmarks that import through the program's own model: object manager, SQL generator,
// messages, code lists and the validation rules, and a data database made from BDV.mdb.
#pragma once

#include "main/arranque/ListasCodigo.h"
#include "main/modelo/Globales.h"
#include "main/presentacion/clsImportador.h"
#include "main/validacion/clsGestorValidar917.h"

#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/sentencias/clsGestorConexSQL.h"

#include <filesystem>
#include <memory>
#include <string>

namespace prueba
{

struct ServiciosPrograma {
    std::string app;
    std::shared_ptr<deposito::clsInterfazAlmacDAO36> bdl =
        std::make_shared<deposito::clsInterfazAlmacDAO36>();
    std::shared_ptr<principal::clsGestorValidar917> validador =
        std::make_shared<principal::clsGestorValidar917>();
    bool ok = false;

    explicit ServiciosPrograma(std::string p_app) : app(std::move(p_app))
    {
        auto& g = principal::Global();
        g = principal::Globales();
        ok = bdl->booConectar(app + "/TR917_BDL.mdb", false, true);
        g.gobjManejadorObjetos = std::make_shared<moldes::clsgestorObjetos>();
        ok = ok && g.gobjManejadorObjetos->booCargarGestorObjetos(*bdl);
        g.gobjGestorConexSQL = std::make_shared<sentencias::clsGestorConexSQL>();
        ok = ok && g.gobjGestorConexSQL->booCargarConexiones(*bdl);
        g.gobjGestorMensajes = std::make_shared<avisos::clsGestorMensajes>();
        ok = ok && g.gobjGestorMensajes->booInicializar(app + "/TR917_BDL.mdb", "CON", "CON");
        ok = ok && principal::ListasCodigo::booCargarListas(*bdl, *g.gcolListas);
        ok = ok && validador->booInicializar(g.gobjManejadorObjetos, "Titulo", "PRESENTADOR", "DECLARANTE",
                                             "REPRESENTANTE", "General", "DECLARACION", "OPERACION",
                                             "RECTIFICACION");
        validador->colListas(g.gcolListas);
        g.gobjGestorValidar = validador;
    }
    ~ServiciosPrograma() { principal::Global() = principal::Globales(); }

    // The data database at `ruta`: made from BDV.mdb when it does not exist, then opened.
    bool booAbrirDatos(const std::string& ruta)
    {
        if (!std::filesystem::exists(ruta))
            std::filesystem::copy_file(app + "/BDV.mdb", ruta);
        auto& g = principal::Global();
        g.gobjBDEscritura = std::make_shared<deposito::clsInterfazAlmacDAO36>();
        return g.gobjBDEscritura->booConectar(ruta, false, false);
    }
    void CerrarDatos()
    {
        auto& g = principal::Global();
        if (g.gobjBDEscritura)
            g.gobjBDEscritura->CerrarBD();
        g.gobjBDEscritura.reset();
    }
    std::shared_ptr<principal::clsImportador> Importador(principal::iModeloImportacion& p_modelo)
    {
        auto i = std::make_shared<principal::clsImportador>(p_modelo, *validador,
                                                            principal::Global().gobjManejadorObjetos);
        i->strIdioma = "C";
        return i;
    }
};

} // namespace prueba
