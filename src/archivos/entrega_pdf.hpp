#pragma once
// Hand-over of a PDF the page produced: stored in the user's hand-over folder, never opened.
#include "base/resultado.hpp"
#include "framework/invoke.hpp"

namespace kelvara {

// Cleans stale entries out of the hand-over folder and stores the body there. Every call
// ends with a failure answer: "Solo en Linux." once the document is stored.
Resultado<void> abrir_pdf(const framework::InvokeBody& cuerpo, const framework::Headers& encabezados);

}  // namespace kelvara
