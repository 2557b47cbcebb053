// Loading the code lists and asking the message manager. The list table names and fields
// are the definitions database's own, never typed by a user.
#include "main/arranque/ListasCodigo.h"

#include "dll/avisos/clsGestorMensajes.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "main/modelo/Globales.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"

namespace principal
{

namespace
{
struct DefinicionLista {
    const char* nombre;
    const char* campoCodigo;
    bool booNumerico;
    const char* campoCas;
    const char* campoEus;
    const char* campoOrden;
    const char* tabla;
};

constexpr DefinicionLista kListas[] = {
    {"SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS"},
    {"PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS"},
    {"MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES"},
    {"PAISES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PAISES"},
    {"ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_ERRORES"},
    {"PERIODOS", "VALOR", false, "TXTCAS", "TXTEUS", "VALOR", "LISTA_PERIODOS"},
    {"CLAVES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_CLAVES"},
    {"MUNICIPIOS", "CONTADOR", true, "TXT_CAS", "TXT_EUS", "CONTADOR", "LISTA_MUNICIPIOS"},
    {"TIPO_DEC", "TIPO", false, "DESC_C", "DESC_E", "TIPO", "LISTA_TIPO_DEC"},
};

} // namespace

bool ListasCodigo::booCargarListas(deposito::clsInterfazAlmacDAO36& p_BDLectura,
                                   plataforma::Coleccion& p_colListas)
{
    bool booFallo = false;
    for (const auto& l : kListas) {
        if (booFallo)
            break;
        // A list whose call raises instead of answering leaves the mark as it was: loading
        // goes on with the next list, as the start-up routine always did.
        booFallo = !plataforma::Callar(true, [&] {
            return p_BDLectura.booAgregarLista(l.nombre, l.campoCodigo, l.booNumerico, l.campoCas, l.campoEus,
                                               l.campoOrden, l.tabla, p_colListas);
        });
    }
    return !booFallo;
}

void ListasCodigo::GestorMensajes(std::shared_ptr<avisos::clsGestorMensajes> p_Gestor)
{
    Global().gobjGestorMensajes = std::move(p_Gestor);
}

std::string ListasCodigo::strObtenerMensaje(const std::string& p_strObjeto, long p_lngNumero,
                                            const std::string& p_strIdioma)
{
    return principal::strObtenerMensaje(p_strObjeto, p_lngNumero, p_strIdioma);
}

} // namespace principal
