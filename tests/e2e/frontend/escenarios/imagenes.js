// Images from the page's bytes, and resource ids that end when closed.
const PNG_3X2 = 'iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAABHNCSVQICAgIfAhkiAAAAB9JREFUCJkFwaEBACAMwLDoaTSaM/d5SUSyRBWac98HimEJ3ICW9wsAAAAASUVORK5CYII=';
// What that PNG holds: red, green at alpha 128, blue at alpha 0; white, black, (10, 20, 30, 40).
const RGBA_3X2 = [255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255, 0, 0, 0, 255, 10, 20, 30, 40];

function bytes(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

export async function ejecutar(t) {
  const inv = t.ipc.invoke;
  const png = await inv('plugin:image|from_bytes', bytes(PNG_3X2));
  t.ok(Number.isInteger(png) && png > 0, 'from_bytes da un id: ' + png);
  t.igual(await inv('plugin:image|size', { rid: png }), { width: 3, height: 2 }, 'el PNG mide 3 × 2');
  const rgba = await inv('plugin:image|rgba', { rid: png });
  t.ok(rgba instanceof Uint8Array, 'rgba llega como bytes, no como JSON');
  t.igual(Array.from(rgba), RGBA_3X2, 'rgba da los píxeles del PNG');

  const propios = Uint8Array.from({ length: 2 * 5 * 4 }, (_, i) => (i * 37) & 0xff);
  const nueva = await inv('plugin:image|new', propios, { headers: { width: 2, height: 5 } });
  t.igual(await inv('plugin:image|size', { rid: nueva }), { width: 2, height: 5 }, 'new mide lo pedido');
  t.igual(Array.from(await inv('plugin:image|rgba', { rid: nueva })), Array.from(propios),
    'new devuelve los mismos bytes');
  t.ok(nueva !== png, 'cada imagen tiene su id');

  await t.rechaza(inv('plugin:image|new', propios, { headers: { width: 3, height: 5 } }),
    'an RGBA image of 3 × 5 pixels needs 60 bytes, got 40', 'new comprueba ancho × alto × 4');
  await t.rechaza(inv('plugin:image|new', propios, { headers: { width: 2 } }),
    'invalid args for command plugin:image|new: missing the header height', 'new sin alto');
  await t.rechaza(inv('plugin:image|from_bytes', RGBA_3X2),
    'invalid args for command plugin:image|from_bytes: the image\'s bytes must be sent as a raw body, not as JSON',
    'los bytes no viajan como arreglo JSON');
  const corrupto = bytes(PNG_3X2).slice(0, 40);
  try {
    await inv('plugin:image|from_bytes', corrupto);
    t.ok(false, 'un PNG cortado se rechaza');
  } catch (e) {
    t.ok(typeof e === 'string' && e.startsWith('cannot decode the image: ') && e.length > 25,
      'un PNG cortado da el error del decodificador: ' + e);
  }
  await t.rechaza(inv('plugin:image|from_path', { path: '/no/existe.png' }),
    'cannot read the image /no/existe.png: Failed to open file “/no/existe.png”: No such file or directory',
    'from_path de un archivo que no existe');

  t.igual(await inv('plugin:resources|close', { rid: png }), null, 'close cierra el recurso');
  await t.rechaza(inv('plugin:image|size', { rid: png }), 'resource ' + png + ' has been closed',
    'un id cerrado ya no sirve');
  await t.rechaza(inv('plugin:image|rgba', { rid: png }), 'resource ' + png + ' has been closed',
    'ni para leer sus bytes');
  await t.rechaza(inv('plugin:resources|close', { rid: png }), 'resource ' + png + ' has been closed',
    'cerrarlo otra vez falla');
  await t.rechaza(inv('plugin:resources|close', { rid: 999999 }), 'no resource has the id 999999', 'id desconocido');
  t.igual(await inv('plugin:image|size', { rid: nueva }), { width: 2, height: 5 }, 'las demás siguen vivas');
}
