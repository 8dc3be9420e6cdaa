/*
 * Hands the program over to the host, and the process ends with 0 once that call returns.
 */
#include "host/arranque.hpp"

int main() { kelvara::iniciar_aplicacion(); }
