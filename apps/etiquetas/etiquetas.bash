# Bash completion for etiquetas: its commands, each command's options, the
# layout names, folders where a database folder goes and files where a
# file goes. The options are those of "etiquetas help COMMAND" (a test
# holds the two together).

_etiquetas() {
    local cur prev words cword split
    _init_completion -s || return

    local commands="init-db demo-db describe export boxes check layout-doc contracts help"
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --db)
            _filedir -d
            return
            ;;
        --output | --xlsx | --pdf)
            _filedir
            return
            ;;
        --layout)
            COMPREPLY=($(compgen -W "tessaron 203 127" -- "$cur"))
            return
            ;;
        --pg | --company | --romaneio | --nota-key | --nota | --boxes | --seed | \
            --role-password | --code-page | --cnpj-destinatario)
            # A value to type: nothing to offer.
            return
            ;;
    esac
    $split && return

    local document="--db --pg --company --romaneio --nota-key --nota"
    local options positional
    case ${words[1]} in
        init-db) options="--pg --replace --role-password" positional=folder ;;
        demo-db) options="--pg --boxes --seed --replace --role-password" positional=folder ;;
        describe) options="--pg" positional=folder ;;
        export) options="$document --layout --output --code-page --cnpj-destinatario" ;;
        boxes) options="$document --xlsx --pdf" ;;
        check) options="--layout --code-page --quiet" positional=file ;;
        layout-doc) options="--layout --output --cnpj-destinatario" ;;
        contracts) options="--json" ;;
        help)
            ((cword == 2)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
            return
            ;;
        *) return ;;
    esac

    if [[ $cur == -* || -z $positional ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi
    case $positional in
        folder) _filedir -d ;;
        file) _filedir ;;
    esac
}
complete -F _etiquetas etiquetas
