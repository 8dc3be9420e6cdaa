// The host's seven commands through the real bridge, in the work folder the driver made:
// it holds a folder "kelvara-sub" with an entry in it and nothing else.
const trabajo = '/tmp/kelvara-e2e/trabajo';
const falta = '/tmp/kelvara-e2e/no-existe';
const CARPETA = 'La carpeta de respaldo no existe o no está conectada (¿se desconectó la USB?).';
const NOMBRE = 'Nombre de archivo no válido.';
const INCOMPLETO = 'El archivo no llegó completo.';

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

function patron(n, semilla) {
  const bytes = new Uint8Array(n);
  for (let i = 0; i < n; i++) bytes[i] = (i * 7 + (i >> 8) + semilla) & 0xff;
  return bytes;
}

export async function ejecutar(t) {
  const ipc = t.ipc;
  const escribir = (nombre, bytes, carpeta = trabajo) =>
    ipc.invoke('carpeta_escribir', bytes, {
      headers: { carpeta: encodeURIComponent(carpeta), nombre: encodeURIComponent(nombre) },
    });
  // The driver checks each file so reported against the disk after the run.
  const anunciar = async (nombre, bytes) => t.informar('archivo', trabajo + '/' + nombre + ' ' + (await sha256(bytes)));
  const texto = (s) => new TextEncoder().encode(s);

  // carpeta_escribir
  t.igual(await escribir('kelvara-diario.kelvara', texto('primero')), null, 'escribir: crea');
  t.igual(await escribir('  kelvara-diario.kelvara ', texto('segundo, más largo')), null,
    'escribir: reemplaza, con el nombre recortado');
  await anunciar('kelvara-diario.kelvara', texto('segundo, más largo'));
  t.igual(await escribir('kelvara-vacío.kelvara', new Uint8Array(0)), null, 'escribir: cuerpo vacío');
  t.igual(await escribir('kelvara-viejo.kelvara', texto('para rotar')), null, 'escribir: un respaldo para borrar');
  await anunciar('kelvara-vacío.kelvara', new Uint8Array(0));
  await t.rechaza(ipc.invoke('carpeta_escribir', { carpeta: trabajo, nombre: 'kelvara-x' }), INCOMPLETO,
    'escribir: argumentos JSON en lugar del cuerpo');
  await t.rechaza(ipc.invoke('carpeta_escribir', new Uint8Array(1)), 'Falta el dato «carpeta».',
    'escribir: sin encabezados');
  await t.rechaza(ipc.invoke('carpeta_escribir', new Uint8Array(1), { headers: { carpeta: trabajo } }),
    'Falta el dato «nombre».', 'escribir: sin nombre');
  await t.rechaza(ipc.invoke('carpeta_escribir', new Uint8Array(1), { headers: { carpeta: trabajo, nombre: 'añ' } }),
    'Falta el dato «nombre».', 'escribir: nombre sin codificar');
  await t.rechaza(escribir('a/b', texto('x'), falta), CARPETA, 'escribir: la carpeta falta antes que el nombre');
  await t.rechaza(escribir('relativa', texto('x'), 'tmp'), CARPETA, 'escribir: carpeta relativa');
  await t.rechaza(escribir('a/b', texto('x')), NOMBRE, 'escribir: nombre con separador');
  await t.rechaza(escribir('kelvara-sub', texto('x')), 'No se pudo guardar el archivo: Is a directory (os error 21)',
    'escribir: una carpeta ocupa el nombre');

  // A large backup, several writes at once, and a folder query answered while a write runs.
  const grande = patron(50 * 1024 * 1024, 3);
  let grandeTerminado = false;
  const escrituraGrande = escribir('kelvara-grande.kelvara', grande).then((r) => {
    grandeTerminado = true;
    return r;
  });
  const existe = await ipc.invoke('carpeta_existe', { carpeta: trabajo });
  t.ok(existe === true && !grandeTerminado, 'una consulta síncrona responde mientras corre una escritura');
  const juntos = await Promise.all(
    Array.from({ length: 6 }, (_, i) => escribir('kelvara-junto-' + i + '.kelvara', patron(1024 * 1024 + i, i))));
  t.igual(juntos, [null, null, null, null, null, null], 'escrituras simultáneas con nombres distintos');
  for (let i = 0; i < 6; i++) await anunciar('kelvara-junto-' + i + '.kelvara', patron(1024 * 1024 + i, i));
  t.igual(await escrituraGrande, null, 'escritura de 50 MB');
  await anunciar('kelvara-grande.kelvara', grande);

  // carpeta_listar
  const lista = await ipc.invoke('carpeta_listar', { carpeta: trabajo });
  t.igual([...lista].sort(), ['kelvara-diario.kelvara', 'kelvara-grande.kelvara', 'kelvara-junto-0.kelvara',
    'kelvara-junto-1.kelvara', 'kelvara-junto-2.kelvara', 'kelvara-junto-3.kelvara', 'kelvara-junto-4.kelvara',
    'kelvara-junto-5.kelvara', 'kelvara-vacío.kelvara', 'kelvara-viejo.kelvara'], 'listar: solo archivos, sin la subcarpeta');
  await t.rechaza(ipc.invoke('carpeta_listar', { carpeta: falta }), CARPETA, 'listar: carpeta ausente');
  await t.rechaza(ipc.invoke('carpeta_listar', {}),
    'invalid args `carpeta` for command `carpeta_listar`: command carpeta_listar missing required key carpeta',
    'listar: falta la clave');
  await t.rechaza(ipc.invoke('carpeta_listar', { carpeta: 5 }),
    'invalid args `carpeta` for command `carpeta_listar`: invalid type: integer `5`, expected a string',
    'listar: tipo equivocado');
  await t.rechaza(ipc.invoke('carpeta_listar', new Uint8Array(2)),
    'invalid args `carpeta` for command `carpeta_listar`: command carpeta_listar expected a value for key ' +
    'carpeta but the IPC call used a bytes payload', 'listar: cuerpo crudo');

  // carpeta_existe
  const casosExiste = [
    [{ carpeta: trabajo, nombre: 'kelvara-diario.kelvara' }, true, 'un archivo presente'],
    [{ carpeta: trabajo, nombre: ' kelvara-diario.kelvara\t' }, true, 'con el nombre recortado'],
    [{ carpeta: trabajo, nombre: 'kelvara-nada' }, false, 'un archivo ausente'],
    [{ carpeta: trabajo, nombre: 'kelvara-sub' }, false, 'una subcarpeta'],
    [{ carpeta: trabajo, nombre: '' }, false, 'un nombre vacío'],
    [{ carpeta: trabajo, nombre: null }, true, 'nombre nulo'],
    [{ carpeta: falta }, false, 'carpeta ausente'],
  ];
  for (const [args, esperado, caso] of casosExiste) {
    t.igual(await ipc.invoke('carpeta_existe', args), esperado, 'existe: ' + caso);
  }

  // carpeta_borrar
  t.igual(await ipc.invoke('carpeta_borrar', { carpeta: trabajo, nombre: ' kelvara-viejo.kelvara ' }), null,
    'borrar: un respaldo');
  t.igual(await ipc.invoke('carpeta_existe', { carpeta: trabajo, nombre: 'kelvara-viejo.kelvara' }), false,
    'borrar: ya no está');
  const casosBorrar = [
    [{ carpeta: trabajo, nombre: 'otro.txt' }, 'Solo se borran respaldos de Kelvara.', 'sin el prefijo'],
    [{ carpeta: trabajo, nombre: 'KELVARA-grande.kelvara' }, 'Solo se borran respaldos de Kelvara.', 'prefijo en mayúsculas'],
    [{ carpeta: trabajo, nombre: 'kelvara-nada' }, 'No se pudo borrar: No such file or directory (os error 2)', 'ausente'],
    [{ carpeta: trabajo, nombre: 'kelvara-sub' }, 'No se pudo borrar: Permission denied (os error 13)', 'una subcarpeta'],
    [{ carpeta: trabajo, nombre: 'kelvara-a/b' }, NOMBRE, 'nombre con separador'],
    [{ carpeta: falta, nombre: 'kelvara-x' }, CARPETA, 'carpeta ausente'],
    [{ carpeta: trabajo }, 'invalid args `nombre` for command `carpeta_borrar`: command carpeta_borrar missing required key nombre', 'falta el nombre'],
  ];
  for (const [args, mensaje, caso] of casosBorrar) {
    await t.rechaza(ipc.invoke('carpeta_borrar', args), mensaje, 'borrar: ' + caso);
  }

  // The dialogs and the hand-over.
  t.igual(await ipc.invoke('elegir_carpeta', { titulo: 'Carpeta de respaldo' }), null, 'elegir_carpeta');
  await t.rechaza(ipc.invoke('elegir_carpeta', { titulo: 5 }),
    'invalid args `titulo` for command `elegir_carpeta`: invalid type: integer `5`, expected a string',
    'elegir_carpeta: título que no es texto');
  t.igual(await ipc.invoke('guardar_como', texto('%PDF'), { headers: { nombre: 'receta.pdf' } }), null, 'guardar_como');
  await t.rechaza(ipc.invoke('guardar_como', texto('%PDF')), 'Falta el dato «nombre».', 'guardar_como: sin nombre');
  await t.rechaza(ipc.invoke('abrir_pdf', texto('%PDF-1.4'), { headers: { nombre: 'receta' } }), 'Solo en Linux.',
    'abrir_pdf');
  await t.rechaza(ipc.invoke('abrir_pdf', {}), INCOMPLETO, 'abrir_pdf: sin cuerpo');
  await t.rechaza(ipc.invoke('carpeta_escribirX', {}), 'Command carpeta_escribirX not found', 'nombre desconocido');
}
