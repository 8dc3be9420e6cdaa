// Times loads of the page's web files (scripts, styles, fonts, pictures, catalogues) with no
// backup running, then while six 50 MB backups are written, in the same run, and hands the
// figures to the program. Six bare 50 MB POSTs to a handler that only reads them show what
// the upload of the bodies alone costs the loads, with no host behind it.
const ipc = window.__KELVARA_IPC__;
const MB = 1024 * 1024;
const carpeta = '/tmp/kelvara-respaldos-bench/respaldos';

function media(valores) {
  return valores.reduce((a, b) => a + b, 0) / valores.length;
}

function mediana(valores) {
  const v = [...valores].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

// One load of every file, all asked for at once as a page does.
async function cargar(archivos) {
  const t0 = performance.now();
  await Promise.all(archivos.map((a, i) => fetch(a + '?v=' + i + '-' + t0, { cache: 'no-store' }).then((r) => r.arrayBuffer())));
  return performance.now() - t0;
}

async function principal() {
  const archivos = await ipc.invoke('banco_archivos');
  const bytes = Array.from({ length: 6 }, (_, n) => {
    const b = new Uint8Array(50 * MB);
    for (let i = 0; i < b.length; i += 512) b[i] = (i + n) & 0xff;
    return b;
  });
  for (let i = 0; i < 3; i++) await cargar(archivos);

  const sin = [];
  for (let i = 0; i < 15; i++) sin.push(await cargar(archivos));

  // Six at once, again until enough loads began while some were still running; each load
  // keeps when it began, from the start of its batch.
  async function tandasDe(enviar) {
    const cargas = [];
    const tandas = [];
    while (cargas.length < 15 && tandas.length < 10) {
      const t0 = performance.now();
      let pendientes = 6;
      const llamadas = bytes.map((b, n) => enviar(b, n).finally(() => { pendientes--; }));
      while (pendientes > 0) {
        const inicio = performance.now() - t0;
        cargas.push({ inicio, ms: await cargar(archivos) });
      }
      await Promise.all(llamadas);
      tandas.push(performance.now() - t0);
    }
    return { cargas, tanda: mediana(tandas), tandas: tandas.length };
  }
  const piso = await tandasDe((b) => fetch('piso://banco/leer', { method: 'POST', body: b }).then((r) => r.text()));
  const respaldos = await tandasDe((b, n) => ipc.invoke('carpeta_escribir', b, {
    headers: { carpeta: encodeURIComponent(carpeta), nombre: 'kelvara-banco-' + n + '.kelvara' },
  }));
  const con = respaldos.cargas.map((c) => c.ms);
  const conPiso = piso.cargas.map((c) => c.ms);
  // Loads begun once the bare uploads would have ended: the backups are then on disk only.
  // Means, not medians: a load stalled for seconds behind the backups must count.
  const enDisco = respaldos.cargas.filter((c) => c.inicio > piso.tanda).map((c) => c.ms);

  await ipc.invoke('banco_resultado', {
    archivos: archivos.length, sin_ms: media(sin), sin_max_ms: Math.max(...sin),
    con_ms: media(con), con_max_ms: Math.max(...con), cargas_con: con.length, tandas: respaldos.tandas, tanda_ms: respaldos.tanda,
    piso_ms: media(conPiso), cargas_piso: conPiso.length, tanda_piso_ms: piso.tanda,
    disco_ms: enDisco.length ? media(enDisco) : 0, cargas_disco: enDisco.length,
    todas: con.map(Math.round), todas_piso: conPiso.map(Math.round),
  });
}

principal().catch((e) => ipc.invoke('banco_resultado', { error: String(e) }));
