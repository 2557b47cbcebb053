// The operator records of one declaration.
#include "print_module/clsGrupoOperadores.h"

#include "dll/validators/clsValNIF.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsDeclaracion.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsValidaciones917.h"

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Trim;

namespace
{
int16_t Sumar16(int16_t a, int b)
{
    const int r = a + b;
    if (r > INT16_MAX) {
        plataforma::Lanzar(plataforma::errDesbordamiento);
    }
    return static_cast<int16_t>(r);
}
} // namespace

clsGrupoOperadores::clsGrupoOperadores() = default;
clsGrupoOperadores::~clsGrupoOperadores() = default;

void clsGrupoOperadores::CrearValidador()
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    objValidador = std::make_unique<clsValidaciones917>();
    p.PrepararValidador(*objValidador, objDeclaracion->intNumeroDeclaracion);
    objValidador->strReferencia(objDeclaracion->strReferencia);
}

void clsGrupoOperadores::Registrar(const std::string& p_strCodigo, Coleccion& p_colErrores)
{
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    p.AgregarError(objValidador->intNumeroDeclaracionProceso(), p_strCodigo, "GRV",
                   p.strMensaje(p_strCodigo, "GRV"), objValidador->strReferencia(), p_colErrores);
}

bool clsGrupoOperadores::booValidar(std::string& p_strRegistro, Coleccion& p_colErrores)
{
    bool fallo = false;
    std::string formato;
    const bool ok = plataforma::Atrapar("Validar Registro de Operador", [&] {
        clsPresentacion& p = *objDeclaracion->objPresentacion;
        CrearValidador();
        Coleccion valores;
        std::string tipo = "2";
        if (booEsRectificacion(p_strRegistro)) {
            tipo.assign(1, '9'); // assign: GCC 12 flags a literal here falsely (-Wrestrict)
            if (!p_strRegistro.empty()) {
                p_strRegistro[0] = '9';
            }
        }
        if (!p.clsProcesadorFicheros->booFTO_MAO(p_strRegistro, valores, formato)) {
            fallo = true;
        } else {
            if (!booValidarTopesImportes(p, "OPERADOR", valores, tipo, p_colErrores,
                                         objDeclaracion->intNumeroDeclaracion,
                                         objDeclaracion->strReferencia)) {
                fallo = true;
            }
            // The split record holds texts; the rules read typed values.
            Coleccion instancias;
            if (!booAgregarObjeto(p.Propiedades(), "OPERADOR", instancias) ||
                !booPasarRegistroAObjeto(p.Propiedades(), valores, instancias, "OPERADOR")) {
                fallo = true;
            }
            valores = instancias;
            // The barcode line of this record is built from the same typed values.
            colOperador = instancias;
            if (!objValidador->booValidarDatosObligatorios(*p.clsGestorObjetos,
                                                           Instancia(valores, "OPERADOR"), p_colErrores,
                                                           "OPERADOR", objDeclaracion->strReferencia)) {
                fallo = true;
            }
            if (!fallo && !booValidarOperador(valores, p_colErrores)) {
                fallo = true;
            }
        }
        ++lngTotalOperadores;
        if ((formato == "2" || formato == "9") && !fallo && !booAcumularDatosOperador(valores)) {
            fallo = true;
        }
    });
    objValidador.reset();
    return ok && !fallo;
}

bool clsGrupoOperadores::booValidarOperador(Coleccion& p_colValores, Coleccion& p_colErrores)
{
    bool fallo = false;
    const bool ok = plataforma::Atrapar("", [&] {
        clsPresentacion& p = *objDeclaracion->objPresentacion;
        moldes::clsgestorObjetos& gestor = *p.clsGestorObjetos;
        clsValidaciones917& v = *objValidador;
        moldes::ValoresObjeto& operador = Instancia(p_colValores, "OPERADOR");
        moldes::ValoresObjeto& declarante =
            Instancia(objDeclaracion->objDeclarante().colValores, "DECLARANTE");
        auto texto = [&](moldes::ValoresObjeto& o, const std::string& objeto, const std::string& propiedad) {
            if (const plataforma::Variant* v = o.Buscar(propiedad); v && v->SiTexto()) {
                return *v->SiTexto();
            }
            std::string s;
            gestor.RecuperarValor(objeto, propiedad, s, o);
            return s;
        };
        fallo |= !v.booValidarModeloEjercicio(p, p_colValores, p_colErrores, "OPERADOR");
        const std::string nif = texto(operador, "OPERADOR", "NIF_DECLARANTE");
        if (!Trim(nif).empty() && nif != m_strNifValido) {
            utiles::clsValNIF validadorNif;
            validadorNif.strValor(nif);
            if (v.booValidarNif(validadorNif, p_colErrores, 2)) {
                m_strNifValido = nif;
            } else {
                fallo = true;
            }
        }
        if (nif != texto(declarante, "DECLARANTE", "NIF_DECLARANTE")) {
            Registrar("839", p_colErrores);
            fallo = true;
        }
        fallo |= !v.booValidarImportes(p_colValores);
        fallo |= !v.booValidarNifIntracomunitario("OPERADOR", "NIF_OPERADOR_PAIS", "NIF_OPERADOR_NUM",
                                                  p_colValores, p_colErrores);
        fallo |= !v.booValidarClave("OPERADOR", p_colValores, p_colErrores);
        clsDeclarante& objDeclarante = objDeclaracion->objDeclarante();
        if (Trim(texto(operador, "OPERADOR", "TIPO_REG")) != "9") {
            if (objDeclarante.booOp_Rect_VariosRegistros) {
                Registrar("861", p_colErrores);
                fallo = true;
            }
            int32_t ejercicio = 0;
            gestor.RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, declarante);
            fallo |= !v.booValidarCodPaisEjercPeriodo("OPERADOR", "NIF_OPERADOR_PAIS", ejercicio,
                                                      texto(declarante, "DECLARANTE", "PERIODO"),
                                                      p_colValores, p_colErrores);
            return;
        }
        const std::string periodo = Trim(texto(operador, "OPERADOR", "RECT_PERIODO"));
        int32_t ejercicio = 0;
        gestor.RecuperarValor("OPERADOR", "RECT_EJERCICIO", ejercicio, operador);
        if (periodo != "1T" && periodo != "2T" && periodo != "3T" && periodo != "4T" && periodo != "0A") {
            Registrar("860", p_colErrores);
            fallo = true;
        }
        fallo |= !v.booValidarCodPaisEjercPeriodo("OPERADOR", "NIF_OPERADOR_PAIS", ejercicio, periodo,
                                                  p_colValores, p_colErrores);
        Currency base, baseDecl;
        gestor.RecuperarValor("OPERADOR", "RECT_BASE_IMPONIBLE", base, operador);
        gestor.RecuperarValor("OPERADOR", "RECT_BASE_IMPONIBLE_DECL", baseDecl, operador);
        const std::string pais = texto(operador, "OPERADOR", "NIF_OPERADOR_PAIS");
        const std::string numero = texto(operador, "OPERADOR", "NIF_OPERADOR_NUM");
        const std::string nombre = texto(operador, "OPERADOR", "NOMBRE_OPERADOR");
        const std::string clave = texto(operador, "OPERADOR", "CLAVE_OP");
        if (!objDeclarante.booOp_Rect_VariosRegistros) {
            m_strClave.clear(), m_strNif.clear(), m_strNombre.clear(), m_strPais.clear();
            if (base == Currency{}) {
                m_strClave = clave, m_strNif = numero, m_strNombre = nombre, m_strPais = pais;
                objDeclarante.booOp_Rect_VariosRegistros = true;
            }
        } else {
            const bool mismo = Trim(clave) == Trim(m_strClave) && Trim(numero) == Trim(m_strNif) &&
                               Trim(nombre) == Trim(m_strNombre) && Trim(pais) == Trim(m_strPais);
            if (!mismo) {
                if (base != Currency{} || baseDecl != Currency{}) {
                    objDeclarante.booOp_Rect_VariosRegistros = false;
                } else {
                    Registrar("872", p_colErrores);
                    fallo = true;
                }
            }
        }
    });
    return ok && !fallo;
}

bool clsGrupoOperadores::booAcumularDatosOperador(Coleccion& p_colValores)
{
    return plataforma::Atrapar("Acumular Datos del Operador", [&] {
        moldes::clsgestorObjetos& gestor = *objDeclaracion->objPresentacion->clsGestorObjetos;
        moldes::ValoresObjeto& operador = Instancia(p_colValores, "OPERADOR");
        std::string tipo;
        gestor.RecuperarValor("OPERADOR", "TIPO_REG", tipo, operador);
        Currency importe;
        if (tipo == "9") {
            gestor.RecuperarValor("OPERADOR", "RECT_BASE_IMPONIBLE", importe, operador);
            intTotal_Rect = Sumar16(intTotal_Rect, 1);
            curImp_Rect += importe;
        } else {
            gestor.RecuperarValor("OPERADOR", "BASE_IMPONIBLE", importe, operador);
            intTotal_Intra = Sumar16(intTotal_Intra, 1);
            curImp_Intra += importe;
        }
    });
}

} // namespace modimp
