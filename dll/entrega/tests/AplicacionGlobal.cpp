// One Qt application for the whole test program, made before the first test and ended after
// the last: Qt keeps per-thread state (collators, input devices) that does not survive a second
// application in the same process.
#include "plataforma/pruebas/AplicacionQt.h"

#include <gtest/gtest.h>

namespace
{

class EntornoQt : public ::testing::Environment
{
  public:
    void SetUp() override { pruebas::AplicacionQt::Iniciar(); }
    void TearDown() override { pruebas::AplicacionQt::Terminar(); }
};

// GoogleTest takes the environment over and deletes it.
[[maybe_unused]] ::testing::Environment* const kEntorno = ::testing::AddGlobalTestEnvironment(new EntornoQt);

} // namespace
