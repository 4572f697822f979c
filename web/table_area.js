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
  const tableElement = document.getElementById("tableRows");
  const chart = document.getElementById("tableChart");
  const head = document.querySelector("#tableRows thead");
  const body = document.querySelector("#tableRows tbody");
  const windowFields = Array.from(document.querySelectorAll("#client input")).filter((field) => !field.readOnly);

  // A bigger table is deltaq's work (deltaq --table streams it): the page holds the whole table with
  // its results in memory.
  const mostFileBytes = 64 * 1024 * 1024;
  const mostTextLength = mostFileBytes / 2;  // characters of two bytes each in the browser
  const tooBig = "Таблица больше 64 МБ: ее рассчитает программа deltaq (deltaq --table ФАЙЛ).";
  const resultHeaders = ["ΔQ, %", "t, °C", "p, кПа", "Сообщение"];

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

  // A slice's rows from the core: lines of tab-separated cells with backslashes, tabs and line
  // breaks escaped.
  const unescapes = {"\\\\": "\\", "\\t": "\t", "\\n": "\n", "\\r": "\r"};
  function linesOf(text) {
    const lines = text.split("\n");
    lines.pop();
    return lines.map((line) => line.split("\t").map(
      (cell) => (cell.includes("\\") ? cell.replace(/\\[\\tnr]/g, (pair) => unescapes[pair]) : cell)));
  }

  function showHeader(table) {
    const fields = linesOf(table.columnFields())[0];
    const header = table.headerRow()
      ? linesOf(table.header())[0]
      : fields.map((name) => (name ? windowFields.find((field) => field.id === name).getAttribute("aria-label") : ""));
    head.innerHTML = '<tr aria-rowindex="1">' + header.map((text) => `<th scope="col">${escape(text)}</th>`).join("") +
                     resultHeaders.map((text) => `<th scope="col" class="result">${escape(text)}</th>`).join("") +
                     "</tr>";
  }

  // Only the rows in view stand in the document, with a spacer row for those above and below, so
  // that a table of 100 000 rows lays out as fast as one of 40; the spacers keep the scroll bar true.
  let rows = [];  // each calculated row's cells, then its ΔQ, t, p and message
  let total = 0;
  let rowHeight = 0;
  const spareRows = 20;
  function rowsInView() {
    if (rows.length === 0) {
      body.replaceChildren();
      return;
    }
    if (rowHeight === 0) {
      body.innerHTML = rowMarkup(0);
      rowHeight = body.rows[0].getBoundingClientRect().height;
    }
    const first = Math.max(0, Math.floor(scroll.scrollTop / rowHeight) - spareRows);
    const end = Math.min(rows.length, first + Math.ceil(scroll.clientHeight / rowHeight) + 2 * spareRows);
    const columns = rows[0].length;
    const spacer = (count) => (count > 0 ? `<tr class="spacer" aria-hidden="true"><td colspan="${columns}"` +
                                           ` style="height:${count * rowHeight}px"></td></tr>` : "");
    let markup = spacer(first);
    for (let k = first; k < end; ++k) {
      markup += rowMarkup(k);
    }
    body.innerHTML = markup + spacer(total - end);
  }
  let viewRequested = false;
  function requestView() {
    if (!viewRequested) {
      viewRequested = true;
      requestAnimationFrame(() => {
        viewRequested = false;
        rowsInView();
      });
    }
  }
  scroll.addEventListener("scroll", requestView);

  // A row's cells, then ΔQ, t, p and the message; a row without results is marked.
  function rowMarkup(k) {
    const cells = rows[k];
    const results = cells.length - resultHeaders.length;
    let markup = `<tr aria-rowindex="${k + 2}"${cells[cells.length - 1] ? ' class="failed"' : ""}>`;
    cells.forEach((text, column) => {
      markup += column < results ? `<td>${escape(text)}</td>` : `<td class="result">${escape(text)}</td>`;
    });
    return markup + "</tr>";
  }

  // The chart is one image to a screen reader, named by what it shows; its rows are read in the table.
  function drawChart(svg) {
    const parsed = new DOMParser().parseFromString(svg, "image/svg+xml").documentElement;
    const picture = document.importNode(parsed, true);
    picture.setAttribute("role", "img");
    picture.setAttribute("aria-label", "График ΔQ, % по строкам таблицы");
    chart.replaceChildren(picture);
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
    rows = [];
    total = 0;
    chart.replaceChildren();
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
    total = table.rowCount();
    const inputs = windowTexts();  // the window's texts as they were when the table came
    showHeader(table);
    tableElement.setAttribute("aria-rowcount", String(total + 1));
    scroll.hidden = false;
    scroll.scrollTop = 0;
    progress.max = total;
    progress.value = 0;
    progressLine.hidden = false;
    let failed = 0;
    while (rows.length < total) {
      const sliceEnd = performance.now() + 40;
      while (rows.length < total && performance.now() < sliceEnd) {
        for (const cells of linesOf(table.calculate(rows.length, rows.length + 50, inputs))) {
          failed += cells[cells.length - 1] === "" ? 0 : 1;
          rows.push(cells);
        }
      }
      requestView();
      progress.value = rows.length;
      progressText.textContent = `Рассчитано ${count(rows.length)} из ${count(total)} строк…`;
      await yieldToBrowser();
      if (mine !== run) {
        return;
      }
    }
    progressLine.hidden = true;
    drawChart(table.chart());
    status.textContent = `Рассчитано строк: ${count(total)}` +
                         (failed ? `, из них без результата: ${count(failed)}.` : ", все с результатом.");
    copyButton.disabled = saveButton.disabled = false;
  }

  function showText(text) {
    if (text.length > mostTextLength) {
      status.textContent = tooBig;
      return;
    }
    show(() => Module.pastedTable(text));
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

  copyButton.addEventListener("click", () => {
    navigator.clipboard.writeText(shown.clipboardText()).then(
      () => { status.textContent = "Таблица с результатами скопирована: ее можно вставить в электронную таблицу."; },
      () => { status.textContent = "Браузер не дал записать в буфер обмена: сохраните таблицу в CSV."; });
  });

  saveButton.addEventListener("click", () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([shown.csvFile()], {type: "text/csv;charset=utf-8"}));
    link.download = "Таблица ΔQ.csv";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href));
  });
})();
