// The page stores data and stays open; the driver looks at the main window and closes it.
import { ejecutar as guardar } from './almacen.js';

export async function ejecutar(t) {
  await guardar(t);
  t.cerrar = false;
}
