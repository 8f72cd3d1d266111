// The lines of "preambule.tex", in file order (line k is PREAMBLE_LINES[k - 1]). Lines 25,
// 26 and 47 to 52 are built from the report state and left empty here, as are the empty lines
// 27 and 65. Transcribed once by a throw-away script, not typed.
#include "src/create_report/latex_preamble.h"

const std::array<std::string_view, PREAMBLE_LINE_COUNT> PREAMBLE_LINES = {{
    "%% ///////   PREAMBULE  (created by MIRVANTE) ////// %%",  // 1
    "\\usepackage[french,english]{babel} % adaptation de LaTeX \xE0" " la langue fran\xE7" "aise",  // 2
    "% geometrie de la page",  // 3
    "\\usepackage[dvips,lmargin=2.5cm,rmargin=2.5cm,tmargin=2.5cm,bmargin=2.5cm]{geometry}",  // 4
    "\\usepackage{color}                   % utilisation des couleurs",  // 5
    "\\usepackage{graphicx}                % insertion d'images",  // 6
    "\\usepackage{fancybox}                % fonctions encadrement",  // 7
    "\\usepackage{fancyhdr}                % gestion des entetes",  // 8
    "\\renewcommand{\\thefootnote}{\\*}      % supprime le numero de la footnote",  // 9
    "\\renewcommand{\\headrulewidth}{0.2pt} % definit l'epaisseur du filet (trait horizontal) de l'entete",  // 10
    "\\renewcommand{\\footrulewidth}{0.2pt} % definit l'epaisseur du filet (trait horizontal) du pied de page",  // 11
    "\\usepackage[flushmargin]{footmisc}   % supprime l'indentation de la footnote",  // 12
    "\\usepackage[T1]{fontenc}  %",  // 13
    "\\usepackage{cmbright}     %  utilisation de la police Computer Modern Bright",  // 14
    "\\usepackage[pdftex,colorlinks=true,urlcolor=gris50,pdfstartview=FitH]{hyperref}   % hyperliens",  // 15
    "% gestion de la numerotation",  // 16
    "\\AtEndDocument{\\label{LastPage}}              % pagination type x/xx",  // 17
    "\\fancyfoot[C]{}                               % force la zone centrale a etre vide",  // 18
    "\\thispagestyle{empty}                         % pas de pagination sur la page courante",  // 19
    "\\fancyfoot[L]{\\footnotesize                   % zone gauche",  // 20
    "\\hyperlink{home}{[\\textit{home}]}             % zone gauche",  // 21
    "\\normalsize}                                  % zone gauche",  // 22
    "\\fancyfoot[R]{\\footnotesize \\textcolor{gris50}{\\thepage}/\\pageref{LastPage}}% ecrit le numero de page en bas a droite",  // 23
    "\\pagestyle{fancy}",  // 24
    "",  // 25
    "",  // 26
    "",  // 27
    "\\usepackage{alltt}            % permet l'ecriture mathematique a l'interieur de l'environnement verbatim",  // 28
    "\\usepackage{amsmath,amssymb}  % permet de changer de police en mode mathematique",  // 29
    "\\usepackage[T1]{fontenc}",  // 30
    "%%%%%%%%%% definition de couleurs %%%%",  // 31
    "\\definecolor{gris50}{gray}{0.50}",  // 32
    "\\definecolor{gris75}{gray}{0.75}",  // 33
    "\\definecolor{gris_clair}  {rgb}{0.96078, 0.96078, 0.96078}    % RGB(245,245,245)  #f5f5f5",  // 34
    "\\definecolor{grisdos}     {RGB}{222,222,222 }                 % couleur de fond pour une commande DOS",  // 35
    "\\definecolor{vertfonce}   {RGB}{ 46, 78, 74}  % variable environnement",  // 36
    "\\definecolor{violet}      {rgb}{0.5,     0,       0.5}        % RGB{128,0,128)    #800080",  // 37
    "\\definecolor{red_25b}     {rgb}{0.5,     0,       0.1}        % RGB{127,0,25)     #7F0019",  // 38
    "\\definecolor{red_25c}     {rgb}{0.8,     0,       0.1}        % RGB{204,0,25)     #CC0019",  // 39
    "\\definecolor{rougefonce}  {rgb}{0.6,     0,       0.2}        % RGB}{153,0,51}    #990033",  // 40
    "\\definecolor{vert_titre}  {rgb}{0.95294, 0.98039, 0.90196}    % RGB(243,250,230)  #F3FAE6",  // 41
    "\\definecolor{vert_trees}  {rgb}{0.263,   0.467,   0.298}      % RGB{67,119,76}    #43774c",  // 42
    "\\definecolor{bleu_titre}  {rgb}{0.843,   0.890,   0.929}      % RGB(215,227,237)  #D7E3ED",  // 43
    "\\definecolor{violet_titre}{rgb}{0.890,   0.902,   0.969}      % RGB(227,230,247)  #e3e6f7",  // 44
    "\\definecolor{violet_titre}{rgb}{0.800,   0.812,   0.886}      % RGB(204,207,226)  #cccfe2",  // 45
    "\\definecolor{fonce_titre} {rgb}{0.28125, 0.22266, 0.38672}    % RGB(72, 57,99)    #483963",  // 46
    "",  // 47
    "",  // 48
    "",  // 49
    "",  // 50
    "",  // 51
    "",  // 52
    "%%%%%%%%%%%%% macros %%%%%%%%%%%%%%%%",  // 53
    "\\newcommand{\\keyword}   [1]  {\\textcolor{rougefonce} {\\texttt{#1}}}     % ecrit l'argument en typewriter",  // 54
    "\\newcommand{\\kw}        [1]  {\\texttt{#1}}                              % ecrit l'argument en typewriter",  // 55
    "\\newcommand{\\dos}       [1]  {\\colorbox{grisdos}{\\textcolor{vertfonce}{\\texttt{#1}}}}   % ecrit l'argument en True Type gris",  // 56
    "\\newcommand{\\cc}             {\\textbf{\\sffamily{MIRVANTE}}}             % ecrit l'argument en gras + sffamily",  // 57
    "\\newcommand{\\file}      [1]  {\\texttt{#1}}                              % ecrit l'argument en typewriter",  // 58
    "\\newcommand{\\bs}   {$\\backslash$}",  // 59
    "\\newcommand{\\header} [1]{",  // 60
    "\\tiny",  // 61
    "\\noindent",  // 62
    "\\textcolor{gris75}{#1}",  // 63
    "}",  // 64
    "",  // 65
    "% titre",  // 66
    "\\newcommand{\\titre}  [2] {",  // 67
    " \\begin{center}",  // 68
    "\\fcolorbox{title_border}{title_back}",  // 69
    "{",  // 70
    "\\parbox{8cm}{",  // 71
    "\\begin{center}",  // 72
    "\\textcolor{title_text}{#1}",  // 73
    "\\textcolor{title_text}{\\texttt{\\textbf{#2}}}",  // 74
    "\\end{center}",  // 75
    "}",  // 76
    "}",  // 77
    "\\vspace{0.5cm}",  // 78
    "\\end{center}",  // 79
    "}",  // 80
    "%",  // 81
    "% sous-titre",  // 82
    "\\newcommand{\\SousTitre}  [1] {",  // 83
    "\\vspace{0.5cm}",  // 84
    "\\noindent",  // 85
    "\\fcolorbox{title1_border}{title1_back}",  // 86
    "{",  // 87
    "\\parbox{15.5cm}{",  // 88
    "\\centering{",  // 89
    "\\textcolor{title1_text}{\\hspace{0.0cm}#1}",  // 90
    "}",  // 91
    "}",  // 92
    "}",  // 93
    "\\vspace{0.5cm}",  // 94
    "}",  // 95
    "%",  // 96
    "%% ///////   FIN DU PREAMBULE  ////// %%",  // 97
}};
