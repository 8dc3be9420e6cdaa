// What the page sends reaches the handler unchanged, and answers come back.
async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

function patron(n) {
  const bytes = new Uint8Array(n);
  for (let i = 0; i < n; i++) bytes[i] = (i * 7 + (i >> 8)) & 0xff;
  return bytes;
}

export async function ejecutar(t) {
  const grande = patron(3 * 1024 * 1024 + 17);
  const vista = grande.subarray(1000, 1000 + 4099);
  const crudos = [
    ['Uint8Array de 3 MiB', grande, grande],
    ['ArrayBuffer', grande.buffer.slice(5, 70005), new Uint8Array(grande.buffer.slice(5, 70005))],
    ['solo el tramo de una vista', vista, vista.slice()],
    ['cuerpo vacío', new Uint8Array(0), new Uint8Array(0)],
    ['todos los valores de byte', Uint8Array.from({ length: 256 }, (_, i) => i), Uint8Array.from({ length: 256 }, (_, i) => i)],
  ];
  for (const [caso, enviado, esperado] of crudos) {
    const r = await t.ipc.invoke('e2e_eco', enviado);
    t.igual(r, { crudo: true, longitud: esperado.byteLength, sha256: await sha256(esperado) }, 'crudo: ' + caso);
  }

  const json = [
    ['objeto', { carpeta: '/tmp/x', nombre: 'ñandú «1» — é', n: 3 }],
    ['nulo', null],
    ['arreglo', [1, 'dos', { tres: 3 }]],
    ['número', 42],
  ];
  for (const [caso, valor] of json) {
    t.igual(await t.ipc.invoke('e2e_eco', valor), { crudo: false, valor }, 'json: ' + caso);
  }
  t.igual(await t.ipc.invoke('e2e_eco'), { crudo: false, valor: {} }, 'json: sin argumentos es {}');

  const enc = await t.ipc.invoke('e2e_encabezados', new Uint8Array([1, 2, 3]),
    { headers: { carpeta: '%2Ftmp%2Fdatos%20USB', nombre: 'kelvara-2026.kelvara' } });
  const valor = (nombre) => {
    const clave = Object.keys(enc).find((k) => k.toLowerCase() === nombre);
    return clave === undefined ? undefined : enc[clave];
  };
  t.igual([valor('carpeta'), valor('nombre')], ['%2Ftmp%2Fdatos%20USB', 'kelvara-2026.kelvara'],
    'los encabezados llegan como se enviaron');

  t.igual(await t.ipc.invoke('e2e_remitente', {}),
    { ventana: 'main', vista: 'main', local: true, url: 'kelvara://localhost/index.html' }, 'remitente');

  await t.rechaza(t.ipc.invoke('no_existe', {}), 'Command no_existe not found', 'nombre desconocido');
  await t.rechaza(t.ipc.invoke(' e2e_eco', {}), 'Command  e2e_eco not found', 'el nombre se compara exacto');
  await t.rechaza(t.ipc.invoke('e2e_rechazo', {}), 'mensaje de prueba', 'respuesta de fallo');
  await t.rechaza(t.ipc.invoke('plugin:window|set_title', { title: 'x' }),
    'command plugin:window|set_title not allowed', 'una orden propia del marco fuera de la tabla se rechaza');
  t.igual(await t.ipc.invoke('e2e_tarde', {}), 'desde el pool', 'respuesta desde un hilo del pool');
  try {
    await t.ipc.invoke('e2e_sin_respuesta', {});
    t.ok(false, 'una llamada abandonada no se resuelve');
  } catch (e) {
    t.ok(true, 'una llamada abandonada termina en rechazo');
  }

  const juntas = await Promise.all(Array.from({ length: 20 }, (_, i) => t.ipc.invoke('e2e_eco', { i })));
  t.igual(juntas.map((r) => r.valor.i), Array.from({ length: 20 }, (_, i) => i), 'llamadas simultáneas');
}
