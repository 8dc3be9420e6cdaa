// The web process dies again right after the reload: the window then asks for a restart,
// and the driver closes it.
import { existe, marcar } from './proceso_web.js';

export async function ejecutar(t) {
  if (!(await existe(t, 'kelvara-matar-1'))) await marcar(t, 'kelvara-matar-1');
  t.ok(true, 'la página volvió una vez');
  t.informar('done', 'proceso_web_dos');
  await marcar(t, 'kelvara-matar-2');
}
