// Runs the scenario the test driver asked for and reports each check on the console:
// "KELVARA-E2E ok|fail <text>", then "KELVARA-E2E done <scenario>".
const ipc = window.__KELVARA_IPC__;

function informar(tipo, texto) {
  console.log('KELVARA-E2E ' + tipo + ' ' + texto);
}

// The bridge probe names the scenario itself; the real program finds it as the one
// file in a fixed folder, listed through its own folder command.
async function escenario() {
  try {
    return await ipc.invoke('e2e_escenario');
  } catch (e) {
    const lista = await ipc.invoke('carpeta_listar', { carpeta: '/tmp/kelvara-e2e/escenario' });
    return { nombre: lista[0] };
  }
}

// JSON text with object members in key order, so that member order does not matter.
function canonico(v) {
  if (Array.isArray(v)) return '[' + v.map(canonico).join(',') + ']';
  if (v && typeof v === 'object') {
    return '{' + Object.keys(v).sort().map((k) => JSON.stringify(k) + ':' + canonico(v[k])).join(',') + '}';
  }
  return JSON.stringify(v);
}

function igualesJson(a, b) {
  return canonico(a) === canonico(b);
}

const t = {
  ipc,
  informar,
  datos: {},
  cerrar: true,
  ok(condicion, texto) {
    informar(condicion ? 'ok' : 'fail', texto);
  },
  igual(obtenido, esperado, texto) {
    const ok = igualesJson(obtenido, esperado);
    informar(ok ? 'ok' : 'fail', texto + (ok ? '' : ': se obtuvo ' + JSON.stringify(obtenido) +
      ', se esperaba ' + JSON.stringify(esperado)));
  },
  async rechaza(promesa, esperado, texto) {
    try {
      const valor = await promesa;
      informar('fail', texto + ': se resolvió con ' + JSON.stringify(valor));
    } catch (e) {
      t.igual(e, esperado, texto);
    }
  },
};

let nombre = '?';
try {
  t.datos = await escenario();
  nombre = t.datos.nombre;
  const modulo = await import('./escenarios/' + nombre + '.js');
  await modulo.ejecutar(t);
} catch (e) {
  informar('fail', 'el escenario ' + nombre + ' falló: ' + (e && e.stack ? e.stack : JSON.stringify(e)));
}
// A scenario that leaves the window open is closed by the driver.
informar('done', nombre);
if (t.cerrar) window.close();
