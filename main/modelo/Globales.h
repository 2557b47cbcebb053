// The services that start-up creates once and the declaration model uses throughout: object
// manager, SQL generator, data database, validation rules, record processor, messages and the
// code lists, with the two start-up routines the model calls on them.
#pragma once

#include "dll/avisos/clsGestorMensajes.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/sentencias/clsGestorConexSQL.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "main/modelo/iValidar917.h"
#include "plataforma/Coleccion.h"

#include <cstdint>
#include <memory>
#include <string>

namespace principal
{

// The exercises this edition accepts: the last one and the one before it.
inline constexpr int32_t EjercicioUltimo = 2004;
inline constexpr int32_t EjercicioPrimero = EjercicioUltimo - 1;

struct Globales {
    std::shared_ptr<moldes::clsgestorObjetos> gobjManejadorObjetos;
    std::shared_ptr<sentencias::clsGestorConexSQL> gobjGestorConexSQL;
    std::shared_ptr<deposito::clsInterfazAlmacDAO36> gobjBDEscritura;
    std::shared_ptr<iValidar917> gobjGestorValidar;
    std::shared_ptr<tramas::clsProcesadorFicheros> gobjProcesadorFicheros;
    std::shared_ptr<avisos::clsGestorMensajes> gobjGestorMensajes;
    // Code lists keyed by list name; each a collection of entries keyed "K_" + code.
    plataforma::PColeccion gcolListas = plataforma::NuevaColeccion();
};

// The program's one set of services.
Globales& Global();

// Message text of a group ("PAN", "CLS", "VAL") and number in the language "C" or "E".
std::string strObtenerMensaje(const std::string& p_strGrupo, long p_lngNumero, const std::string& p_strIdioma);

// Loads the first row that the connection's SELECT finds for the bag's key values into the
// bag's instances; false, without a message, when none is found.
bool booRecuperarDatosConexion(const std::string& p_strConexion, plataforma::Coleccion& p_Datos,
                               sentencias::clsGestorConexSQL& p_GestorSQL, moldes::clsgestorObjetos& p_GestorObjetos);

// The name as it is stored: trimmed and upper-cased; with a valid tax identifier also with
// single blanks, and for a natural person without commas and full stops.
std::string strNormalizarNombre(const std::string& p_strNombre, const std::string& p_strNif);

} // namespace principal
