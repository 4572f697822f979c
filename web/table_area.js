"use strict";
// The table area: rows pasted from a spreadsheet or a CSV file dropped on the page, each row run
// through the calculate command in the core a slice at a time, shown with its results, and the table
// copied back or saved with them. Nothing leaves the page: the file is read in the browser.

(function () {
  const area = document.getElementById("tableArea");
  const pasteTarget = document.getElementById("tablePaste");
  const fileInput = document.getElementById("tableFile");
  const copyButton = document.getElementById("tableCopy");
  const saveButton = document.getElementById("tableSave");
  const status = document.getElementById("tableStatus");
  const progressLine = document.getElementById("tableProgressLine");
  const progress = document.getElementById("tableProgress");
  const progressText = document.getElementById("tableProgressText");
  const scroll = document.getElementById("tableScroll");
  const head = document.querySelector("#tableRows thead");
  const body = document.querySelector("#tableRows tbody");
  const windowFields = Array.from(document.querySelectorAll("#client input")).filter((field) => !field.readOnly);

  // A table bigger than these is deltaq's work (deltaq --table streams it); the page holds every
  // row it shows in memory.
  const mostFileBytes = 64 * 1024 * 1024;
  const mostRows = 100000;
  const tooBig = "Таблица слишком велика для страницы: больше 64 МБ или 100 000 строк. Ее рассчитает deltaq --table.";

  // The rows of a spreadsheet's clipboard text: cells split at tabs, rows at line ends, blank lines
  // skipped. A cell that starts with a quote runs to the lone quote that closes it, taking tabs,
  // line breaks and doubled quotes inside as text, as spreadsheets quote such a cell; a quote never
  // closed is a plain character.
  function clipboardRows(text) {
    const rows = [];
    let cells = [];
    let at = 0;
    const endRow = () => {
      if (cells.length > 1 || cells[0] !== "") {
        rows.push(cells);
      }
      cells = [];
    };
    const breaks = /[\t\r\n]/g;
    while (at <= text.length) {
      let cell = "";
      if (text[at] === '"') {
        let close = at + 1;
        let quoted = "";
        for (;;) {
          const quote = text.indexOf('"', close);
          if (quote < 0) {
            break;
          }
          quoted += text.slice(close, quote);
          if (text[quote + 1] !== '"') {
            cell = quoted;
            at = quote + 1;
            break;
          }
          quoted += '"';
          close = quote + 2;
        }
      }
      breaks.lastIndex = at;
      const end = breaks.exec(text)?.index ?? text.length;
      cells.push(cell + text.slice(at, end));
      at = end + 1;
      if (text[end] === "\t") {
        continue;
      }
      if (text[end] === "\r" && text[end + 1] === "\n") {
        ++at;
      }
      endRow();
    }
    return rows;
  }

  const escapes = {"&": "&amp;", "<": "&lt;", ">": "&gt;"};
  const escape = (text) => text.replace(/[&<>]/g, (c) => escapes[c]);

  function windowTexts() {
    const texts = {};
    for (const field of windowFields) {
      texts[field.id] = field.value;
    }
    return texts;
  }

  // Yields to the browser between slices, so that typing and scrolling go on while rows are calculated.
  const channel = new MessageChannel();
  const yieldToBrowser = () => new Promise((resolve) => {
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(null);
  });

  const count = (n) => n.toLocaleString("ru-RU");
  let shown = null;  // the table shown, whose results the buttons copy and save
  let run = 0;       // a new table ends the calculation of the one before

  function showHeader(table) {
    const fields = table.columnFields();
    const header = table.headerRow()
      ? table.header()
      : fields.map((name) => (name ? windowFields.find((field) => field.id === name).getAttribute("aria-label") : ""));
    const results = ["ΔQ, %", "t, °C", "p, кПа", "Сообщение"];
    head.innerHTML = "<tr>" + header.map((text) => `<th scope="col">${escape(text)}</th>`).join("") +
                     results.map((text) => `<th scope="col" class="result">${escape(text)}</th>`).join("") + "</tr>";
  }

  // Each row's cells, then ΔQ, t, p and the message; a row without results is marked.
  function rowsMarkup(rows) {
    let markup = "";
    for (const cells of rows) {
      const message = cells[cells.length - 1];
      markup += message ? '<tr class="failed">' : "<tr>";
      cells.forEach((text, k) => {
        markup += k < cells.length - 4 ? `<td>${escape(text)}</td>` : `<td class="result">${escape(text)}</td>`;
      });
      markup += "</tr>";
    }
    return markup;
  }

  async function show(makeTable) {
    const mine = ++run;
    if (shown !== null) {
      shown.delete();
      shown = null;
    }
    copyButton.disabled = saveButton.disabled = true;
    progressLine.hidden = true;
    status.textContent = "";
    head.replaceChildren();
    body.replaceChildren();
    scroll.hidden = true;
    await coreReady;
    if (mine !== run) {
      return;
    }
    const table = makeTable();
    if (table.error() !== "") {
      status.textContent = table.error();
      table.delete();
      return;
    }
    shown = table;
    const total = table.rowCount();
    const inputs = windowTexts();  // the window's texts as they were when the table came
    showHeader(table);
    scroll.hidden = false;
    progress.max = total;
    progress.value = 0;
    progressLine.hidden = false;
    let failed = 0;
    for (let next = 0; next < total;) {
      const sliceEnd = performance.now() + 40;
      let markup = "";
      while (next < total && performance.now() < sliceEnd) {
        const rows = table.calculate(next, Math.min(total, next + 50), inputs);
        failed += rows.filter((cells) => cells[cells.length - 1] !== "").length;
        markup += rowsMarkup(rows);
        next += rows.length;
      }
      body.insertAdjacentHTML("beforeend", markup);
      progress.value = next;
      progressText.textContent = `Рассчитано ${count(next)} из ${count(total)} строк…`;
      await yieldToBrowser();
      if (mine !== run) {
        return;
      }
    }
    progressLine.hidden = true;
    status.textContent = `Рассчитано строк: ${count(total)}` +
                         (failed ? `, из них без результата: ${count(failed)}.` : ", все с результатом.");
    copyButton.disabled = saveButton.disabled = false;
  }

  function showText(text) {
    const rows = clipboardRows(text);
    if (text.length > mostFileBytes || rows.length > mostRows + 1) {
      status.textContent = tooBig;
      return;
    }
    show(() => Module.pastedTable(rows));
  }

  async function showFile(file) {
    if (file.size > mostFileBytes) {
      status.textContent = tooBig;
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    show(() => Module.csvTable(bytes));
  }

  pasteTarget.addEventListener("paste", (event) => {
    event.preventDefault();
    showText(event.clipboardData.getData("text/plain"));
  });
  document.getElementById("tableOpen").addEventListener("click", () => fileInput.click());
  fileInput.addEventListener("change", () => {
    if (fileInput.files.length > 0) {
      showFile(fileInput.files[0]);
    }
    fileInput.value = "";
  });

  pasteTarget.addEventListener("drop", (event) => {
    if (event.dataTransfer.files.length === 0) {
      event.preventDefault();
      showText(event.dataTransfer.getData("text/plain"));
    }
  });

  // A file dropped anywhere on the page is a table; the browser does not open it instead.
  const carriesFile = (event) => event.dataTransfer.types.includes("Files");
  document.addEventListener("dragover", (event) => {
    if (carriesFile(event)) {
      event.preventDefault();
      area.classList.add("dropping");
    }
  });
  document.addEventListener("dragleave", (event) => event.relatedTarget === null && area.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    area.classList.remove("dropping");
    if (event.dataTransfer.files.length > 0) {
      event.preventDefault();
      showFile(event.dataTransfer.files[0]);
    }
  });

  copyButton.addEventListener("click", async () => {
    await navigator.clipboard.writeText(shown.clipboardText());
    status.textContent = "Таблица с результатами скопирована: ее можно вставить в электронную таблицу.";
  });

  saveButton.addEventListener("click", () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([shown.csvFile()], {type: "text/csv;charset=utf-8"}));
    link.download = "Таблица ΔQ.csv";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href));
  });
})();
