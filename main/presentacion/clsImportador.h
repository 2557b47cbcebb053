// The main program's import callback object: checks every record the import wizard reads
// (declarants, operations, rectifications assembled from one or two records), puts their
// nodes and errors in the wizard's error tree, recognises rectification records among the
// lines the record engine refused, and stores the kept records through the model, the whole
// import run in one transaction.
#pragma once

#include "main/presentacion/iModeloImportacion.h"
#include "main/validacion/clsGestorValidar917.h"

#include "dll/entrega/clsArbolErrores.h"
#include "dll/ingesta/iAppImportacion.h"
#include "dll/moldes/clsgestorObjetos.h"

#include "plataforma/Coleccion.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace principal
{

class clsImportador : public ingesta::iAppImportacion
{
  public:
    clsImportador(iModeloImportacion& p_objModelo, clsGestorValidar917& p_objValidador,
                  std::shared_ptr<moldes::clsgestorObjetos> p_objGestorObjetos);
    ~clsImportador() override;
    clsImportador(const clsImportador&) = delete; // it points into its own plans
    clsImportador& operator=(const clsImportador&) = delete;

    std::string strIdioma;
    // The runs' shortcuts: an operation's instance given the defaults again and refilled in the
    // one kept from the operation before, once nothing else holds that one, instead of made as
    // a new copy; a text property's value written into the text already in its slot; an empty
    // pending rectification kept instead of replaced by another empty one. False takes the
    // plain way, which the shortcuts are compared with.
    bool booAtajos = true;
    // The text of a message of group "CLS" in strIdioma; the program's message table by default.
    std::function<std::string(long)> fnMensaje;

    bool booRechazarTodo() const override { return m_booRechazarTodo; }
    void booRechazarTodo(bool p_booValor) override { m_booRechazarTodo = p_booValor; }
    void AgregarNoImportable(const std::string& p_strTexto, const std::string& p_strEntidad,
                             std::string& p_strClave, std::string& p_strClavePadre,
                             ingesta::clsGesImportacion& p_objGestorImportacion) override;
    bool booIdentificarRegistrosEspeciales(std::string& p_strReg, std::string& p_strFormato,
                                           bool& p_booFtoPersonalizado,
                                           std::string& p_strFicheroFormato) override;
    bool booValidar(plataforma::Coleccion& p_DatosMac, const std::string& p_strObjeto,
                    ingesta::clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                    std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste) override;
    void DespuesDeProcesar(ingesta::clsGesImportacion& p_objGestorImportacion) override;
    bool AntesDeImportar() override;
    bool booImportar(plataforma::Coleccion& p_DatosMac, const std::string& p_strObjeto,
                     plataforma::Coleccion& p_DatosSiguiente, std::string& p_strObjetoSiguiente,
                     bool& x_booSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                     plataforma::Coleccion& x_colErrores) override;
    bool booAsentar(plataforma::Coleccion& x_colErrores) override;
    bool DespuesDeImportar(bool p_booCompleta) override;

    bool booCompletarDatosRectificacion();
    bool booImportarRectificacion(plataforma::Coleccion& p_DatosMac, bool p_booReemplazar,
                                  bool p_booImportable, plataforma::Coleccion& x_colErrores);
    bool booObtenerObjetoDesdeMAC(const plataforma::Coleccion& p_Mac, plataforma::Coleccion& p_Objeto,
                                  const std::string& p_strObjeto);
    bool booDarFormatoDeclarante(plataforma::Coleccion& p_Declarante);
    bool booValidarRectificacionPendiente(ingesta::clsGesImportacion& p_objGestorImportacion,
                                          const std::string& p_strClave);
    // The rectification still pending once the file has been read: validated under the key
    // of the record that opened it.
    bool booHayRectificacionPendiente() const { return m_colRectificacionPendiente->Count() > 0; }
    // How many times this run loaded the format file to identify special records.
    long lngCargasFormatos() const { return m_lngCargasFormatos; }

  private:
    // The record fields the checks compare, found by the counters of the definitions: the
    // declarant's NIF, exercise and period, and the declarant's NIF repeated in an operation.
    enum CampoClave { kNifDeclarante, kEjercicio, kPeriodo, kNifOperacion };
    std::string ClaveCampo(CampoClave p_Campo);
    std::map<int, std::string> m_colClavesCampo;

    // How one property of an object is filled from a field map.
    struct PasoConversion {
        std::string strPropiedad, strClave, strTipo;
        bool booCentimos = false;
        char chrClase = 0; // 'C' CUR, 'S' STR, 'L' LNG: strTipo read once
        long lngHueco = 0; // the property's place in the object's new instance; 0 when none
    };
    // What an object's instances are made from: its steps, a new instance with the defaults,
    // and where each step's field stood in the last field map (valid for maps of that key
    // index, which is held so that it stays itself).
    struct PlanObjeto {
        std::vector<PasoConversion> pasos;
        plataforma::Coleccion plantilla;
        std::shared_ptr<const void> clavesMac;
        std::vector<long> posicionesMac;
        // By slot of the new instance (from 1): whether a step writes it from those fields.
        std::vector<bool> escritos;
    };
    // The plan's places of its fields in maps of p_Mac's key index, found once for that index.
    static void PosicionesMac(PlanObjeto& p_Plan, const plataforma::Coleccion& p_Mac);
    // The step the last fill was at, or the count of steps once it went through them all.
    size_t m_lngPasoLlenado = 0;
    PlanObjeto& Plan(const std::string& p_strObjeto);
    plataforma::PColeccion Instancia(const std::string& p_strObjeto, const plataforma::Coleccion& p_Mac);
    // The same made in p_colGuardada when nothing else holds it, kept there otherwise.
    plataforma::PColeccion Instancia(const std::string& p_strObjeto, const plataforma::Coleccion& p_Mac,
                                     plataforma::PColeccion& p_colGuardada);
    // Writes a text into a property of memory type STR in its slot, as the manager would
    // (without moving it); any other property goes through the manager.
    void AsignarTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      std::string p_strValor, plataforma::Coleccion& p_Objeto);
    bool booEsTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    // Where a text property stands in instances of its object's key index, found once: the
    // operation's country and its code are read and written there for every operation.
    struct LugarTexto {
        const std::string& strObjeto;
        const std::string& strPropiedad;
        bool booHecho = false;
        const void* claves = nullptr;
        long lngHueco = 0; // 0 when the property is no text or the new instance lacks it
    };
    std::string* HuecoTexto(LugarTexto& p_Lugar, plataforma::Coleccion& p_Objeto);
    // An operation's country description from its code (empty for a code not in the list), and
    // the description written into its slot.
    std::string PaisOperacion(plataforma::Coleccion& p_Oper);
    void AsignarPais(std::string p_strPais, plataforma::Coleccion& p_Oper);
    std::string Texto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const plataforma::Coleccion& p_Objeto);
    int32_t Entero(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                   const plataforma::Coleccion& p_Objeto);
    plataforma::Currency Importe(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const plataforma::Coleccion& p_Objeto);
    std::string Mensaje(long p_lngNumero) const;
    void NodoDeclarante(entrega::clsArbolErrores& p_objArbol, const std::string& p_strTexto,
                        const std::string& p_strClave, const std::string& p_strClavePadre);
    void AgregarErrores(entrega::clsArbolErrores& p_objArbol, const std::string& p_strClave,
                        const plataforma::Coleccion& p_colErrores, bool& p_booResultado);
    std::string DescripcionLista(const char* p_szLista, const std::string& p_strCodigo, bool p_booPeriodo);
    // Copies the record's values into the pending rectification, as a first record (true)
    // or as the second, rectified one.
    void CopiarRectificacion(const plataforma::Coleccion& p_Rect, bool p_booPrimero);
    // A first rectification record holds every value of the stored row's key.
    bool booClaveRectificacion(const plataforma::Coleccion& p_Rect);
    // The declarant NIF an operation map repeats, trimmed and in capitals; empty without one.
    std::string NifOperacion(const plataforma::Coleccion& p_MacOper);
    void CerrarRectificacionPendiente(entrega::clsArbolErrores& p_objArbol,
                                      ingesta::clsGesImportacion& p_objGestorImportacion);
    bool booCambioDeclaracion(const plataforma::Coleccion& p_Declarante,
                              const plataforma::Coleccion& p_Declaracion);

    struct FormatosEspeciales;
    std::unique_ptr<FormatosEspeciales> m_formatosEspeciales;
    long m_lngCargasFormatos = 0;

    iModeloImportacion& m_objModelo;
    clsGestorValidar917& m_objValidador;
    std::shared_ptr<moldes::clsgestorObjetos> m_gestor;
    bool m_booRechazarTodo = false;
    plataforma::PColeccion m_colRectificacionPendiente = plataforma::NuevaColeccion();
    std::string m_strClaveRectificacion, m_strPadreRectificacion;
    bool m_booOperacionesBorradas = false;
    bool m_booRectificacionesBorradas = false;
    std::string m_strUltimoNif;
    int32_t m_lngUltimoEjercicio = 0;
    std::string m_strUltimoPeriodo;
    bool m_booEnTransaccion = false;
    std::map<std::string, PlanObjeto, std::less<>> m_planes;
    std::pair<const std::string, PlanObjeto>* m_planUltimo = nullptr; // entries of a map stay put
    std::vector<std::tuple<std::string, std::string, bool>> m_colEsTexto;
    plataforma::PColeccion m_macDeclarante, m_declarante, m_declaracion;
    // The declaration of m_declarante has been compared with the last one stored (nothing
    // else compared since): its later operations need no compare.
    bool m_booDeclaracionVista = false;
    // The bag an operation is stored with, its instances replaced for each.
    plataforma::PColeccion m_bolsaOperacion;
    // The instance of the last operation checked and of the last one stored.
    plataforma::PColeccion m_operacionValidada, m_operacionGuardada;
    // Operations' saves run while the next ones are made: those handed over and not answered
    // for, oldest first (no more than kEnEspera), with their statement, and the instances the
    // next ones are made in, in turn (none of them held by a save not answered for).
    static constexpr size_t kEnEspera = 64;
    std::deque<plataforma::PColeccion> m_colPendientes;
    const std::string* m_strSqlPendiente = nullptr;
    std::vector<plataforma::PColeccion> m_colOperaciones;
    size_t m_lngTurno = 0;
    // The ends of the saves not answered for, as the whole saves would have ended, their
    // messages added, while more than p_lngQuedan are left (every one that has run besides
    // when p_booTerminadas); false at the first that failed (those after it let go). Whether
    // one took another way than its INSERT alone.
    bool AsentarOperaciones(plataforma::Coleccion& x_colErrores, size_t p_lngQuedan = 0,
                            bool p_booTerminadas = false);
    bool m_booOtroCamino = false;
    LugarTexto m_lugarCodPais, m_lugarPais;
    // The place of the declarant NIF's field in operation maps of the key index held.
    std::shared_ptr<const void> m_clavesNifOperacion;
    long m_lngPosNifOperacion = 0;
    // What the checks read of the declarant map of the last operation checked.
    plataforma::PColeccion m_macDeclaranteValidado;
    std::string m_strPeriodoValidado, m_strNifValidado;
    int32_t m_lngEjercicioValidado = 0;
    mutable std::map<std::pair<std::string, long>, std::optional<std::string>> m_colMensajes;
    std::map<std::tuple<const plataforma::Coleccion*, std::string, std::string>, std::optional<std::string>>
        m_colDescripciones;
    // The description given last: list, code, language and text.
    struct Descripcion {
        const plataforma::Coleccion* lista = nullptr;
        std::string codigo, idioma, texto;
    } m_ultimaDescripcion;
};

} // namespace principal
